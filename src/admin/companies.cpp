#include "admin/companies.h"

#include "admin/user_flags.h"
#include "db/transaction.h"

namespace zitra::admin {

namespace {

Company fromRow(const QVariantMap& row) {
    Company company;
    company.code = row.value(QStringLiteral("SIRKOD")).toString();
    for (const QString& column : companyColumns())
        company.values.insert(column, row.value(column).toString());
    company.stored = true;
    return company;
}

QString selectColumns() {
    return QStringLiteral("SIRKOD, ") + companyColumns().join(QStringLiteral(", "));
}

}  // namespace

const QStringList& companyColumns() {
    static const QStringList columns = {
        QStringLiteral("ADI"),
        QStringLiteral("TELEFON"),
        QStringLiteral("TELEFON1"),
        QStringLiteral("FAKS"),
        QStringLiteral("EMAIL"),
        QStringLiteral("WEB"),
        QStringLiteral("ADRES"),
        QStringLiteral("SEHIR"),
        QStringLiteral("VERGIDAIRESI"),
        QStringLiteral("VERGINO"),
        QStringLiteral("SSKNO"),
        QStringLiteral("ACIKLAMA"),
        QStringLiteral("STOKKODUKONTROL"),
        QStringLiteral("FORMAT"),
        QStringLiteral("FATURACIKTISI"),
        QStringLiteral("USER"),
        QStringLiteral("STOKUYARI"),
        QStringLiteral("CEKSENETUYARI"),
        QStringLiteral("PARA"),
        QStringLiteral("KASASTOK"),
    };
    return columns;
}

Company newCompany(const QString& code) {
    Company company;
    company.code = code.left(kCompanyCodeLength);
    for (const QString& column : companyColumns()) company.values.insert(column, QString());
    company.values[QStringLiteral("STOKKODUKONTROL")] = QStringLiteral("KOD");
    for (const char* flag : {"FORMAT", "STOKUYARI", "CEKSENETUYARI", "USER", "KASASTOK", "SSKNO"})
        company.values[QString::fromLatin1(flag)] = kNo;
    company.values[QStringLiteral("FATURACIKTISI")] = QStringLiteral("LAZER");
    company.values[QStringLiteral("PARA")] = QStringLiteral("TL");
    return company;
}

std::optional<Company> findCompany(db::Database& db, const QString& code) {
    const auto rows =
        db.rows(QStringLiteral("SELECT %1 FROM sirket WHERE SIRKOD = ?").arg(selectColumns()), {code});
    if (rows.empty())
        return std::nullopt;
    return fromRow(rows.front());
}

std::vector<Company> listCompanies(db::Database& db) {
    std::vector<Company> companies;
    for (const QVariantMap& row :
         db.rows(QStringLiteral("SELECT %1 FROM sirket ORDER BY SIRKOD").arg(selectColumns())))
        companies.push_back(fromRow(row));
    return companies;
}

void saveCompany(db::Database& db, Company& company) {
    const QStringList& columns = companyColumns();
    QVariantList values;
    for (const QString& column : columns) values << company.value(column);
    db::Transaction transaction(db);
    if (company.stored) {
        QStringList assignments;
        for (const QString& column : columns) assignments << column + QStringLiteral(" = ?");
        values << company.code;
        db.exec(QStringLiteral("UPDATE sirket SET %1 WHERE SIRKOD = ?")
                    .arg(assignments.join(QStringLiteral(", "))),
                values);
    } else {
        values.prepend(company.code);
        db.exec(QStringLiteral("INSERT INTO sirket (%1) VALUES (?%2)")
                    .arg(selectColumns(), QStringLiteral(", ?").repeated(columns.size())),
                values);
    }
    transaction.commit();
    company.stored = true;
}

void deleteCompany(db::Database& db, const QString& code) {
    db::Transaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM sirket WHERE SIRKOD = ?"), {code});
    transaction.commit();
}

}  // namespace zitra::admin
