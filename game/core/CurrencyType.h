#pragma once
// The two wallets of Currency; the camp's unlock zones pick the one they take from.
enum class CurrencyType { Money = 0, Gears = 1 };
