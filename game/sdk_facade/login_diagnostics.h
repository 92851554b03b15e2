// What the diagnostics panel shows of a fresh login: plain values, so the panel needs no SDK types.
#pragma once
#include <functional>
#include <string>

/// A login answer as the diagnostics panel shows it.
struct LoginDiagnostics {
    std::string countryCode;  // the account's country
    std::string created;      // the account's creation time, as the server wrote it
    bool audit = false;       // the audit switch
    // Raw feature switches (0 off, 1 on, 2 on but not clickable) in the panel's row order.
    int checkin = 0, luckyScratch = 0, luckyWheel = 0, slot = 0;
    int popupBox = 0, bubbleBox = 0, offlineBox = 0;
    int balance = 0;  // the Balance switch: 0 hidden, 1 shown, 2 shown but not clickable
};

/// Logs in again without storing the result and answers with what the panel shows; a failed
/// login answers nothing.
void RequestLoginDiagnostics(std::function<void(const LoginDiagnostics&)> answer);
