#pragma once

#include <QStringList>

#include "report_form/report_declaration.h"
#include "session/form_registry.h"

namespace zitra::orchard {

inline constexpr const char* kContractMovementsClass = "Tsozlesmehrk";

// "Sözleşme Bazında Stok Hareketleri": the fruit taken in under contracts, from the orchard intake slips'
// lines or from the weighbridge tickets.
report_form::ReportDeclaration contractMovementsDeclaration();
// The result's columns (`Query1`).
const QStringList& contractMovementFields();

struct ContractMovementFilter {
    bool weighbridge = false;  // the tickets instead of the intake lines
    QDate from;
    QDate to;
    report_form::Range stock;
    report_form::Range stockGroup;
    report_form::Range account;
    report_form::Range accountGroup;
    report_form::Range contract;
};
std::vector<QVariantMap> contractMovements(db::Database& db, const QString& company,
                                           const ContractMovementFilter& filter);

void registerContractMovementsReport(session::FormRegistry& registry);

}  // namespace zitra::orchard
