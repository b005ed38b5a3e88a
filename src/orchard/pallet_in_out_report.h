#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::orchard {

inline constexpr const char* kPalletInOutReportClass = "Turetcicigiriscikis";

// A bound left empty limits nothing on its side.
struct OpenRange {
    QString from;
    QString to;
};

struct PalletInOutFilter {
    QString company;
    QDate from;
    QDate to;
    OpenRange stockCode;  // compared as text
    OpenRange exporter;   // FIRKOD
    OpenRange producer;   // UFIRKOD
};

// The fields of the report's result `data`, as its template reads them.
const QStringList& palletInOutFields();

// Unprocessed fruit pallets (type 10) weighed in the date range, one row per product code and name: pallets,
// crates and kilograms in, of them those loaded out (a loading date that is neither missing nor the zero
// date), and what remains. A product with nothing loaded leaves the "out" figures empty. Ordered by code.
std::vector<QVariantMap> listPalletInOut(db::Database& db, const PalletInOutFilter& filter);

// "Cari Hesap Bazında Giriş Çıkış Raporu" as a report window's declaration.
report_form::ReportDeclaration palletInOutReportDeclaration();

}  // namespace zitra::orchard
