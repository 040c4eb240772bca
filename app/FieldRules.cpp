/*
 * Checks the components of an object tree against one table of rules, kRules. CheckFieldRules
 * walks the tree and passes each component to CheckComponent, which picks the rules for its type,
 * reads the field through a FieldLookup and appends a ContentProblem when the value breaks the
 * rule. TemplatesToAnswer holds back verdicts that belong to a template rather than its instance.
 * UnknownRuleFields turns the check round and tests the table itself against the registered
 * components.
 */
#include "app/FieldRules.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace {

// No finite value lies outside infinity, so a rule without a bound needs no flag to say so.
constexpr double kNoLimit = std::numeric_limits<double>::infinity();

struct FieldRule {
    const char* component;
    const char* field;
    // Numbers: inside [min, max], or (min, max] when `aboveMin`. References: set when `required`.
    double min = -kNoLimit;
    bool aboveMin = false;
    double max = kNoLimit;
    bool required = false;
    // A reference required only while the int field `when` holds `whenValue`.
    const char* when = nullptr;
    int whenValue = 0;
};

// These helpers fill FieldRule by position, so a change to the order of its members must be
// followed here too.
constexpr FieldRule Above(const char* component, const char* field, double min) {
    return {component, field, min, true};
}
constexpr FieldRule AtLeast(const char* component, const char* field, double min) {
    return {component, field, min, false};
}
constexpr FieldRule Within(const char* component, const char* field, double min, double max) {
    return {component, field, min, false, max};
}
constexpr FieldRule Required(const char* component, const char* field) {
    return {component, field, -kNoLimit, false, kNoLimit, true};
}

constexpr FieldRule RequiredWhen(const char* component, const char* field, const char* when,
                                 int whenValue) {
    return {component, field, -kNoLimit, false, kNoLimit, true, when, whenValue};
}

// Component names are compared with TypeName as exact text, so a misspelt one matches nothing and
// its rule stays idle; UnknownRuleFields is what brings it to light.
const FieldRule kRules[] = {
    Above("PathPoint", "_randomRadius", 0),
    Above("Helicopter", "_height", 0),
    Required("Helicopter", "_container"),
    Required("Minigun", "_bulletPrefab"),
    Required("Minigun", "_shootPoint"),
    Above("MinigunBullet", "_speed", 0),
    Above("MinigunBullet", "_damage", 0),
    Required("CollectorManager", "_collectorPrefab"),
    Above("Collector", "_hp", 0),
    Above("Collector", "_barrierAttackDamage", 0),
    Above("Collector", "_barrierAttackTime", 0),
    Required("Collector", "_dropGearPrefab"),
    Above("CivilMovement", "speed", 0),
    Above("Health", "_addPoints", 0),
    Above("Barrier", "_hp", 0),
    AtLeast("Barrier", "_gearsCount", 0),
    Required("Barrier", "_gearPrefab"),
    Required("Barrier", "_extractPointsParent"),
    Above("Barrel", "_explosionRadius", 0),
    AtLeast("Barrel", "_damage", 0),
    Above("DestroyableCar", "_explosionRadius", 0),
    AtLeast("DestroyableCar", "_damage", 0),
    Above("AwardBar", "_speed", 0),
    AtLeast("Enemy", "_hp", 1),
    AtLeast("Enemy", "_startMoveDistance", 0),
    Above("Enemy", "_attackDistance", 0),
    Above("Enemy", "_attackCooldown", 0),
    AtLeast("Enemy", "_damage", 0),
    Required("Enemy", "_moneyPrefab"),
    // Released by a move zone ("zone"): the zone must be named.
    RequiredWhen("Enemy", "_startMoveZone", "_moveTrigger", 1),
    Above("NavMeshAgent", "_speed", 0),
    Above("PathRoad", "_width", 0),
    Required("Particles", "_enemyMaceHit"),
    Required("Particles", "_enemyMaceDie"),
    Required("Particles", "_enemyBlob"),
    Required("Particles", "_explosion"),
    Required("Particles", "_bulletImpact"),
    Required("Particles", "_bulletBloodImpact"),
    // A price of 0 or less is never for sale: the zone takes nothing and never opens.
    Above("CampSoldierBase", "_unlockPrice", 0),
    Above("CampCollectorBase", "_unlockPrice", 0),
    Above("CampDumpBase", "_unlockPrice", 0),
    Above("CampSoldierBase", "_soldierPrice", 0),
    Above("CampSoldierBase", "_soldierIncreasePrice", 0),
    Above("CampCollectorBase", "_collectorPrice", 0),
    Above("CampCollectorBase", "_collectorIncreasePrice", 0),
    Above("CampDumpBase", "_collectorPrice", 0),
    Above("CampDumpBase", "_workerIncreasePrice", 0),
    Above("CampHelicopter", "_upgradePrice", 0),
    AtLeast("CampHelicopter", "_upgradeIncreasePrice", 0),
    Above("RecruiterInfo", "_price", 0),
};

// What one top-level field of a component holds, looked up by name through its field list.
class FieldLookup final : public engine::FieldVisitor {
public:
    explicit FieldLookup(std::string_view name) : _name(name) {}

    bool found = false;
    // Set only for an int or float field, as refSet is only for a reference. An empty one means
    // the field is absent or of another type.
    std::optional<double> number;
    std::optional<bool> refSet;

    void Visit(const char* name, bool&) override { Seen(name); }
    void Visit(const char* name, int& value) override {
        if (Seen(name))
            number = value;
    }
    void Visit(const char* name, float& value) override {
        if (Seen(name))
            number = value;
    }
    void Visit(const char* name, std::string&) override { Seen(name); }
    void Visit(const char* name, engine::Vec2&) override { Seen(name); }
    void Visit(const char* name, engine::Vec3&) override { Seen(name); }
    void Visit(const char* name, engine::Quat&) override { Seen(name); }
    void Visit(const char* name, engine::Color&) override { Seen(name); }
    void VisitRef(const char* name, engine::RefBase& ref, const engine::RefKind&) override {
        if (Seen(name))
            refSet = ref.Raw() != nullptr;
    }
    void VisitList(const char* name, engine::ListAccess&) override { Seen(name); }
    void VisitStruct(const char* name, engine::StructAccess&) override { Seen(name); }

private:
    std::string_view _name;

    bool Seen(const char* name) {
        // Once the name has turned up, found stays true, while the return value speaks only for
        // the field being visited, so later fields with other names leave number and refSet alone.
        found = found || _name == name;
        return _name == name;
    }
};

std::string Number(double value) {
    // std::to_string writes six decimals, so 0.5 comes as "0.500000" and is cut to "0.5". For 100
    // the cut stops at the point, which protects the zeros before it, and the point goes next.
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// Why `value` breaks `rule`, or "".
std::string RangeFault(const FieldRule& rule, double value) {
    // NaN compares false with every bound, so without this test it would pass all the checks
    // below.
    if (std::isnan(value))
        return "not a number";
    // The lower bound itself fails only under aboveMin: with Above 0, a value of 0 gives "0 is not
    // above 0", while AtLeast 1 accepts 1 and answers 0 with "0 is below 1".
    if (rule.aboveMin && value <= rule.min)
        return Number(value) + " is not above " + Number(rule.min);
    if (value < rule.min)
        return Number(value) + " is below " + Number(rule.min);
    if (value > rule.max)
        return Number(value) + " is above " + Number(rule.max);
    return {};
}

bool Holds(engine::Component& component, const char* field, int value) {
    // An absent or non-number field gives an empty optional, which equals no value, so the
    // conditional rule stays off.
    return FieldNumber(component, field) == value;
}

// A rule's verdict is the template's when the instance kept every field the rule reads.
bool TemplatesToAnswer(const FieldRule& rule, const engine::Component& component,
                       const engine::TemplateOrigins* origins) {
    if (!origins || !origins->FromTemplate(component, rule.field))
        return false;
    // The condition counts as well: an Enemy that kept an empty _startMoveZone from its template
    // but set its own _moveTrigger to 1 has to answer for the zone itself.
    return !rule.when || origins->FromTemplate(component, rule.when);
}

void CheckComponent(engine::Component& component, const std::string& file, const std::string& path,
                    ContentProblems& out, const engine::TemplateOrigins* origins) {
    for (const FieldRule& rule : kRules) {
        if (std::string_view(rule.component) != component.TypeName())
            continue;
        if (rule.when && !Holds(component, rule.when, rule.whenValue))
            continue;
        if (TemplatesToAnswer(rule, component, origins))
            continue;
        FieldLookup lookup(rule.field);
        component.Fields(lookup);
        std::string fault;
        // Only a reference that was found and is null fails. An empty optional is not equal to
        // false, so a field that was not found raises no problem here.
        if (rule.required && lookup.refSet == false)
            fault = "must be set";
        else if (!rule.required && lookup.number)
            fault = RangeFault(rule, *lookup.number);
        if (!fault.empty())
            out.push_back({file, path, component.TypeName(), rule.field, fault});
    }
}

}  // namespace

std::optional<double> FieldNumber(engine::Component& component, const char* field) {
    FieldLookup lookup(field);
    component.Fields(lookup);
    return lookup.number;
}

void CheckFieldRules(const engine::GameObject& root, const std::string& file,
                     const std::string& path, ContentProblems& out,
                     const engine::TemplateOrigins* origins) {
    for (const auto& component : root.Components())
        CheckComponent(*component, file, path, out, origins);
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        const engine::GameObject& child = root.Child(i);
        // Each level adds its name to the path, so a child "Enemy 3" under "Fight Zones/Fight Zone
        // 1" is reported as "Fight Zones/Fight Zone 1/Enemy 3".
        CheckFieldRules(child, file, path + "/" + child.Name(), out, origins);
    }
}

std::vector<std::string> UnknownRuleFields() {
    std::vector<std::string> unknown;
    for (const FieldRule& rule : kRules) {
        auto component = engine::ComponentRegistry::Create(rule.component);
        // A rule without a condition has a null here and is tested for one name. A conditional
        // rule is tested for both, so it can add two lines, as it does when its component type is
        // not registered.
        for (const char* field : {rule.field, rule.when}) {
            if (!field)
                continue;
            FieldLookup lookup(field);
            if (component)
                component->Fields(lookup);
            if (!lookup.found)
                unknown.push_back(std::string(rule.component) + "." + field);
        }
    }
    return unknown;
}
