#pragma once
// IBackpackTriggerable: a station that reacts when a backpack walks into it and out again (the
// item storages).
class Backpack;

class IBackpackTriggerable {
public:
    virtual ~IBackpackTriggerable() = default;
    virtual void OnBackpackTriggerEnter(Backpack& backpack) = 0;
    virtual void OnBackpackTriggerExit(Backpack& backpack) = 0;
};
