#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::orchard {

// Orchard contracts (`sozlesmebahce`): each is credited to its producer by exactly one "404" movement.

// The contract's columns as the editor holds them (the row identity SIRANO excepted), in the table's order.
const QStringList& contractColumns();

// The company's highest contract number + 1 (1 for the first).
double nextContractNumber(db::Database& db, const QString& company);
// Every contract of the company by number, every column and the change counter (as findContract).
std::vector<QVariantMap> companyContracts(db::Database& db, const QString& company);
std::optional<QVariantMap> findContract(db::Database& db, const QString& company, double number);

struct ContractRefusal {
    QString column;  // the field the focus goes to; empty: the focus stays
    QString message;
    bool clearsPrice = false;  // the price is set to 0 and the user saves again
};
// The first reason the contract cannot be saved, in the order the editor checks them. Empty fields are
// empty values (a date that is no date, a number field left blank).
std::optional<ContractRefusal> contractRefusal(const QVariantMap& contract);

// The text of the "404" movement: "  TÜRÜ:" + kind, then " Fire%" + the waste rate when one was typed.
QString contractMovementText(const QVariantMap& contract);

struct ContractActor {
    QString company;
    QString userCode;
    QString userName;
};

struct ContractSave {
    QVariantMap contract;    // the fields as typed (DOSYALAR as the joined list)
    double shownNumber = 0;  // the number the editor showed
    // The row as this window loaded or last saved it; empty for a new contract.
    std::optional<QVariantMap> loaded;
    // ÇKS rows this window saved under the shown number while the contract was new: they follow it when it
    // takes another number.
    QList<qlonglong> cksRows;
};

struct ContractSaved {
    double number = 0;
    QVariantMap row;  // as stored
};

// In one transaction: the contract row (a loaded contract updates its own row; a new one takes the number
// shown, or the next free one when another user saved under it meanwhile), then every "404" row of the
// company under the number text and the contract's account, its previous one or the one its movement was
// posted under is removed and one is written with the account's groups read inside the transaction. A loaded
// contract another window saved since it was loaded throws db::StaleWindow.
ContractSaved saveContract(db::Database& db, const ContractActor& actor, const ContractSave& save);

// In one transaction: the contract with that number and its "404" rows (under `account`, the stored account
// or the account its movement was posted under). Its ÇKS rows and files stay. False when no such contract was
// on file. A contract another window saved since `changeCounter` was read throws db::StaleWindow.
bool deleteContract(db::Database& db, const QString& company, double number, double account,
                    const QVariant& changeCounter);

// The fields a contract takes from the company's account card found by code: FIRKOD, FIRMAADI, HESAPTURU,
// FIRMAGRUPKODU, FIRMAALTGRUPKODU, FIRMAALTGRUPKODU1, FIRMAALTGRUPKODU2, MERKEZHESAP and SATICIKODU 0.
std::optional<QVariantMap> contractAccount(db::Database& db, const QString& company, double code);
QVariantMap contractAccountOf(const QVariantMap& card);
// The fields a contract takes from the company's stock card: MALKODU, MALADI, BIRIM.
std::optional<QVariantMap> contractItem(db::Database& db, const QString& company, const QString& code);
QVariantMap contractItemOf(const QVariantMap& card);

}  // namespace zitra::orchard

namespace zitra::orchard {

// The weighbridge tickets of the company written under the contract's number for its account, by ticket.
std::vector<QVariantMap> contractTickets(db::Database& db, const QString& company, double account,
                                         double contractNumber);

}  // namespace zitra::orchard
