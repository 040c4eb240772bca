#pragma once
// The kinds of collectable item, as backpacks and storages sort them.
enum class CollectableType { Fuel = 0, Gear = 1, Money = 2 };
