/*
 * Runs the same checks over both wallets, money and gears, by way of a table that pairs a store
 * key with its getter, setter and change event. The tests compare three views of a wallet: what
 * the event carried, what the getter returns and what the store holds.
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
        // The handler reads the wallet back while the event is being raised, so equal lists below
        // prove that the store is written before the event goes out.
        auto token = wallet.onChange.Subscribe([&](int value) {
            raised.push_back(value);
            readInHandler.push_back(wallet.get());
        });
        wallet.set(30);
        // Writing 30 again must raise again: a write is reported even when the value stays the
        // same.
        wallet.set(30);
        wallet.set(5);
        wallet.onChange.Unsubscribe(token);

        EXPECT_EQ(raised, (std::vector<int>{30, 30, 5})) << wallet.name;
        EXPECT_EQ(readInHandler, raised) << wallet.name;
        EXPECT_EQ(KeySave::GetInt(wallet.key), 5) << wallet.name;
    }
}

// Only an edited or damaged store holds a wallet below zero: it reads as empty, says so once,
// and the store keeps its value until the wallet is written.
TEST_F(CurrencyTest, ANegativeSavedWalletReadsAsZeroWithOneWarning) {
    for (const Wallet& wallet : kWallets) {
        // Drops the lines of the previous wallet, so the count of one below covers this wallet
        // alone.
        logLines.clear();
        KeySave::SetInt(wallet.key, -7);
        EXPECT_EQ(wallet.get(), 0) << wallet.name;
        EXPECT_EQ(wallet.get(), 0) << wallet.name;
        ASSERT_EQ(logLines.size(), 1u) << wallet.name;
        EXPECT_EQ(logLines[0], "Saved \"" + wallet.key + "\" is -7, below zero: reading it as 0");
        EXPECT_EQ(KeySave::GetInt(wallet.key), -7) << wallet.name;
        wallet.set(12);
        EXPECT_EQ(wallet.get(), 12) << wallet.name;
    }
}

TEST_F(CurrencyTest, WalletsAreSeparate) {
    Currency::SetMoney(7);
    EXPECT_EQ(Currency::Money(), 7);
    EXPECT_EQ(Currency::Gears(), 0);
}

}  // namespace
