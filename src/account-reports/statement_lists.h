#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::account_reports {

// The lists the statement window shows beside the statement, each for one account.
enum class StatementList {
    CustomerNotes,     // "Müşteri Senetleri": customer notes in portfolio
    CustomerCheques,   // "Müşteri Çekleri": customer cheques and cheques passed on, any state
    OwnNotes,          // "Kendi Senedimiz"
    OwnCheques,        // "Kendi Çekimiz"
    Transport,         // "Nakliye": every transport slip, any date
    Wages,             // "Yevmiye": the daily-wage and time-sheet lines, any date
    Loadings,          // "Yükleme Detayları": the loadings of the period
    LoadingTotals,     // their totals per currency
    WeighbridgeSlips,  // "Kantar Giriş Fişleri": the fruit-intake slips of the period, approved or not
};

std::vector<QVariantMap> statementList(db::Database& db, const QString& company, double account,
                                       const QDate& from, const QDate& to, StatementList list);

}  // namespace zitra::account_reports
