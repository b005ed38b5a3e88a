/*
 * Provides the drop-down list of companies, which shows the name and keeps the code as item data,
 * so that callers deal in codes only.
 */
#include "admin/company_box.h"

#include "admin/companies.h"

namespace zitra::admin {

QComboBox* makeCompanyBox(const QString& objectName) {
    auto* box = new QComboBox;
    box->setObjectName(objectName);
    box->setMinimumContentsLength(20);
    return box;
}

void fillCompanyBox(QComboBox* box, db::Database& db, const QString& firstItem, const QString& firstCode) {
    const QString chosen = chosenCompany(box);
    const QSignalBlocker blocker(box);
    box->clear();
    if (!firstItem.isEmpty())
        box->addItem(firstItem, firstCode);
    for (const Company& company : listCompanies(db))
        box->addItem(company.value(QStringLiteral("ADI")), company.code);
    // With nothing chosen before, the extra first item is selected if there is one, otherwise
    // nothing. A company that has since been deleted is not found, and findData's -1 clears the
    // choice.
    box->setCurrentIndex(chosen.isEmpty() ? (firstItem.isEmpty() ? -1 : 0) : box->findData(chosen));
}

QString chosenCompany(const QComboBox* box) {
    return box->currentIndex() < 0 ? QString() : box->currentData().toString();
}

void chooseCompany(QComboBox* box, const QString& code) {
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(box->findData(code));
}

}  // namespace zitra::admin
