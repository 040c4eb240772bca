#pragma once
// FieldRules: the values behaviours need inside their ranges (hit points above 0, radii above
// 0, ...) and the references they cannot work without (the effect templates of Particles, the
// collector template of CollectorManager, ...), checked on every component of an object tree,
// whether a scene's or a template's. A rule names a component type and one of its fields.
#include <optional>
#include <string>
#include <vector>

#include "app/ContentProblem.h"
#include "engine/content/TemplateOrigins.h"
#include "engine/core/GameObject.h"

// Appends a problem for each field of `root`'s tree that breaks its rule. `file` names the file
// in the lines; `path` is `root`'s object path in it. With `origins`, a value that a template
// instance kept from its template is the template's to answer for and is passed over here.
void CheckFieldRules(const engine::GameObject& root, const std::string& file,
                     const std::string& path, ContentProblems& out,
                     const engine::TemplateOrigins* origins = nullptr);

// The number a component's field holds (int or float), looked up by its name; none when the
// component has no such number field.
std::optional<double> FieldNumber(engine::Component& component, const char* field);

// The rules whose component type is not registered or has no field of that name, one line
// each: a rule left behind by a rename.
std::vector<std::string> UnknownRuleFields();
