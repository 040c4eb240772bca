/*
 * Runs one write sequence through the money and gears wallets by way of a table of accessors, so
 * both are held to the same contract: a write stores first, then raises the change event with the
 * new value. A second test checks that writing money leaves gears at zero.
 */
#include "game/core/Currency.h"

#include <vector>

#include "game/core/KeySave.h"
#include "tests/support/TestWorld.h"

namespace {

struct Wallet {
    const char* name;
    const std::string& key;
    int (*get)();
    void (*set)(int);
    engine::Event<int>& onChange;
};

const Wallet kWallets[] = {
    {"money", KeySave::money, &Currency::Money, &Currency::SetMoney, Currency::OnMoneyChange},
    {"gears", KeySave::gears, &Currency::Gears, &Currency::SetGears, Currency::OnGearsChange},
};

using CurrencyTest = TestWorld;

TEST_F(CurrencyTest, EveryWriteStoresThenRaises) {
    for (const Wallet& wallet : kWallets) {
        std::vector<int> raised, readInHandler;
        auto token = wallet.onChange.Subscribe([&](int value) {
            raised.push_back(value);
            readInHandler.push_back(wallet.get());
        });
        wallet.set(30);
        // The repeated 30 must raise again, and the -5 after it must not be clamped.
        wallet.set(30);
        wallet.set(-5);
        // The handler captures this pass's local vectors by reference, so it must not outlive
        // them.
        wallet.onChange.Unsubscribe(token);

        EXPECT_EQ(raised, (std::vector<int>{30, 30, -5})) << wallet.name;
        EXPECT_EQ(readInHandler, raised) << wallet.name;
        EXPECT_EQ(KeySave::GetInt(wallet.key), -5) << wallet.name;
    }
}

TEST_F(CurrencyTest, WalletsAreSeparate) {
    Currency::SetMoney(7);
    EXPECT_EQ(Currency::Money(), 7);
    EXPECT_EQ(Currency::Gears(), 0);
}

}  // namespace
