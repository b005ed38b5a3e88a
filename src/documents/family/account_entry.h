#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "db/database.h"
#include "documents/family/doc_row.h"

namespace zitra::documents {

// What the header shows of an account: its ledger position and its open notes and cheques.
struct AccountFigures {
    double debit = 0;
    double credit = 0;
    double openNotes = 0;    // customer notes still in portfolio
    double openCheques = 0;  // customer cheques still in portfolio
};

// The account status box of the footer.
struct AccountStatus {
    double riskLimit = 0;  // "Risk Limiti"
    double balance = 0;    // "Cari Bakiyesi", without its sign
    QString side;          // "B" debit, "A" credit, empty when even
    double notes = 0;      // "Senet Bakiye"
    double cheques = 0;    // "Çek Bakiyesi"
    double risk = 0;       // "Rirsk Bakiyesi": what the account owes plus its papers; a credit is no risk
    bool overLimit = false;
};

inline constexpr const char* kRiskWarning = "RİSK BAKİYESİNİ AŞTI";

AccountStatus accountStatus(const AccountFigures& figures, double riskLimit);

// The account card (`firma`) of the code, with the name of its representative under "SATICIADI_".
std::optional<QVariantMap> findAccount(db::Database& db, const QString& company, double code);
AccountFigures accountFigures(db::Database& db, const QString& company, double code);
QString representativeName(db::Database& db, const QString& company, double code);

// Copies the account's attributes into the header; fills the due date from the account's terms when the
// header has none, and the opening balance while the document was never printed.
void applyAccount(DocRow& header, const QVariantMap& account, const QString& representative, double balance);

// "EVET" in the account's e-invoice column.
bool usesElectronicInvoice(const QVariantMap& account);

}  // namespace zitra::documents
