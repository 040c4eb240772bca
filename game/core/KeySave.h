#pragma once
// The texts of the game's saved progress keys, and small helpers over the saved integers.
// The tutorial keeps its two flags under literal keys of its own.
#include <string>

class KeySave {
public:
    static inline const std::string level = "level";
    static inline const std::string money = "money";
    static inline const std::string gears = "gears";
    static inline const std::string minigunWear = "minigunWear";
    static inline const std::string defenderHired = "defender";
    static inline const std::string helicopterLevel = "helicopterLevel";
    static inline const std::string helicopterUpgradeLeftPrice = "helicopterUpgradeLeftPrice";
    static inline const std::string aliveSoldiers = "aliveSoldiers";
    // The three base unlock prices read the base's own price when absent, not 0: read them
    // through engine::Prefs with that value.
    static inline const std::string campSoldierBaseUnlockLeftPrice =
        "campSoldierBaseUnlockLeftPrice";
    static inline const std::string campSoldierUnlockLeftPrice = "campSoldierUnlockLeftPrice";
    static inline const std::string aliveCollectors = "aliveCollectors";
    static inline const std::string campCollectorBaseUnlockLeftPrice =
        "campCollectorBaseUnlockLeftPrice";
    static inline const std::string campCollectorUnlockLeftPrice = "campCollectorUnlockLeftPrice";
    static inline const std::string dumpWorkers = "dumpWorkers";
    static inline const std::string dumpGearsInStorage = "dumpGearsInStorage";
    static inline const std::string campDumpUnlockLeftPrice = "campDumpUnlockLeftPrice";
    static inline const std::string campDumpWorkerUnlockLeftPrice = "campDumpWorkerUnlockLeftPrice";

    // The most soldiers the escort arc of a raid places, one degree apart, and the most
    // collectors that fit side by side on the circle around the leader. Camp and raid build
    // no more than these from "aliveSoldiers" and "aliveCollectors".
    static constexpr int kMostSoldiers = 91;
    static constexpr int kMostCollectors = 15;

    // The stored value, 0 when absent.
    static int GetInt(const std::string& key);
    // The stored count of objects to build, held within 0 ... `most`. A value outside (an edited
    // or damaged store) logs one line naming the key, the stored value and the value used; the
    // store keeps it until the game writes the key.
    static int GetCount(const std::string& key, int most);
    static void SetInt(const std::string& key, int value);
    // Stores the stored value (0 when absent) plus or minus `value`, held within the int range.
    static void AddInt(const std::string& key, int value);
    static void SubstractInt(const std::string& key, int value);
};
