#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::bank {

// The bank account card as typed: its code and the columns of its fields (ADI, HESAPNO, SUBEKODU, SUBEADI,
// DOVIZCINSI, HESAPTURU, FGRUP, SEHIR), and the change counter of the row it loaded (empty for a new one).
struct BankAccountEntry {
    QString code;
    QVariantMap fields;
    QVariant changeCounter;
    bool stored = false;
    // The change counter the save writes over the row (db::saveMark); 0 draws one.
    qlonglong mark = 0;
};

struct BankAccountRefusal {
    QString message;
    QString column;  // the field to put the focus on; "KODU" for the code
};

// The company's accounts with the name of the user who saved each last (KULADI), by code.
std::vector<QVariantMap> bankAccountRows(db::Database& db, const QString& company);
std::optional<QVariantMap> readBankAccount(db::Database& db, const QString& company, double code);

// The nine checks in the card's order, first refusal only; a currency, type or bank counts as missing when
// the company's list holds no such row.
std::optional<BankAccountRefusal> checkBankAccount(db::Database& db, const QString& company,
                                                   const BankAccountEntry& entry);
// Checks, then inserts or updates the row with USER := the user's code, in one transaction; a row another
// window changed since it was loaded throws db::StaleWindow.
std::optional<BankAccountRefusal> saveBankAccount(db::Database& db, const QString& company,
                                                  const QString& userCode, const BankAccountEntry& entry);
// Deletes the loaded row unless another window changed it since (db::StaleWindow); slips and ledger rows
// naming the code keep it.
void deleteBankAccount(db::Database& db, const QString& company, double code, const QVariant& changeCounter);

}  // namespace zitra::bank
