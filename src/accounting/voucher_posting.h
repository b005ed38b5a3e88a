#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "db/change_counter.h"
#include "db/database.h"

namespace zitra::accounting {

// The voucher kinds (FISTUR): opening 10 to closing 80.
inline constexpr int kOpeningVoucher = 10;

// The window caption of a kind; empty for an unknown kind.
QString voucherCaption(int kind);

// The ancestors of an account code, nearest first: 120.01.001 has 120.01 and 120.
QStringList ancestorCodes(const QString& code);

struct VoucherKey {
    QString company;
    int kind = 0;
    int number = 0;
    double period = 1;
    double periodCode = 1;
};

struct VoucherHeader {
    VoucherKey key;
    double journalNumber = 0;  // YEVMIYENO, shown; the save gives it (journal_numbers.h), never the window
    double department = 1;
    double workplace = 1;
    double documentNumber = 0;
    QDate date;
    QString currency = QStringLiteral("TL");
    double rate = 1;
    QString description;
    QString amountInWords;  // Yaziile, written when the voucher is printed
    double userCode = 0;
    QString userName;
};

// One line as the window holds it. The amounts are what the user typed; the last posted values stay in the
// stored row, which the save reads under lock, so a window's copy never decides what is reversed.
struct VoucherLine {
    int sequence = 0;  // SIRA; 0 for a line not stored yet
    QString account;
    QString accountName;  // shown; the save reads it from the account again
    double debit = 0;
    double credit = 0;
    double debitCurrency = 0;
    double creditCurrency = 0;
    double quantity = 0;
    double rate = 1;   // DOVIZKURU, the header rate when the line was made
    QString currency;  // DOVIZTURU as stored: the header's at the line's last save
    double journalNumber = 0;
    double department = 1;
    double workplace = 1;
    double documentNumber = 0;
    double userCode = 0;
    QString userName;
    QString description;
    double stockDocumentKind = 0;  // FFISTUR, kept as stored
};

// A voucher as a window loaded it: its header's change counter says whether it is still the stored one.
struct StoredVoucher {
    VoucherHeader header;
    std::vector<VoucherLine> lines;
    QVariant changeCounter;
};

std::optional<StoredVoucher> loadVoucher(db::Database& db, const VoucherKey& key);

// The number a new voucher of the kind is offered: highest stored + 1.
int nextVoucherNumber(db::Database& db, const VoucherKey& scope);

struct VoucherSave {
    VoucherHeader header;
    std::vector<VoucherLine> lines;
    std::vector<int> deletedLines;          // SIRA of stored lines the user deleted since loading
    std::optional<QVariant> loadedCounter;  // empty: a new voucher
    // The change counter the save writes into the header, drawn for it alone (db::saveMark): a save whose
    // commit went unanswered finds its voucher by it.
    qlonglong mark = db::saveMark();
    QString deletingUser;  // named in the archive rows of deleted lines
    QDateTime now;
};

struct SaveOutcome {
    bool saved = false;
    QString message;           // why nothing was written
    int number = 0;            // the number the voucher was stored under
    int failedLine = -1;       // the line the message is about, or -1
    double journalNumber = 0;  // YEVMIYENO, as the save numbered the journal
};

// Checks everything first, then in one transaction: locks the header and the stored lines, posts the
// differences to every account and its ancestors, writes the lines, archives the deleted ones and writes the
// header. A window whose voucher changed since it loaded it gets db::StaleWindow, nothing written. Where
// `sequences` is given it holds, before the commit is sent, the number each of `save.lines` was written
// under (0: an empty line, not written): a save whose commit goes unanswered still knows them.
SaveOutcome saveVoucher(db::Database& db, const VoucherSave& save, std::vector<int>* sequences = nullptr);

// Reverses what the stored lines posted, deletes lines and header and archives one row per line, in one
// transaction. False when the voucher is not stored; db::StaleWindow when it changed since it was loaded.
bool deleteVoucher(db::Database& db, const VoucherKey& key, const QVariant& loadedCounter,
                   const QString& userName, const QDateTime& now);

// Sums of ten-thousandths: 0.10 + 0.20 balances 0.30.
bool voucherBalances(const std::vector<VoucherLine>& lines);

// The editor's totals: debit and its currency amount, credit and its currency amount (each line's amounts at
// 2 decimals), and the difference of the two local totals without sign ("Fark(+/-)").
struct VoucherTotals {
    double debit = 0;
    double debitCurrency = 0;
    double credit = 0;
    double creditCurrency = 0;
    double difference = 0;
};
VoucherTotals voucherTotals(const std::vector<VoucherLine>& lines);

}  // namespace zitra::accounting
