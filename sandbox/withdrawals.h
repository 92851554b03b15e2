// Withdrawal tiers and the apply step: which tiers are open, and the one transaction that debits.
#pragma once

#include "sandbox/rewards.h"

namespace sandbox {

// Tier states the SDK knows: 0 locked, 1 can be withdrawn now, 2 already withdrawn.
constexpr int kTierLockedState = 0;
constexpr int kTierOpenState = 1;
constexpr int kTierUsedState = 2;

// The WithdrawAmount records [{amount, id, status}] of a business for an account.
json TierList(Call& call, const Account& account, const Business& business);

// What an apply asks for.
struct WithdrawOrder {
    std::string business;
    int tierId = 0;
    double amount = 0;
    std::string withdrawType;
};

// Books each daily task tier the period's total has reached into the daily task balance, once per tier
// and period, so a reached tier is paid by its own amount whatever was withdrawn before. Call inside a
// write transaction.
void BookReachedTiers(Call& call, const Account& account);

// Checks and books one withdrawal (debit, withdrawal row, card and bill for "CreditCard").
Reply ApplyWithdrawal(Call& call, const Account& account, const WithdrawOrder& order);

// transferStatus of a withdrawal made at ctime: 2 paid, 1 under review (config payoutDelaySeconds).
int TransferStatus(const Config& cfg, int64_t ctime, int64_t nowMs);

// An amount in the account's currency as text: "0.50", or "15000" for currencies without cents.
std::string MoneyText(const Config& cfg, const Account& account, int64_t micros);

}  // namespace sandbox
