#include "shell/company_parameters.h"

#include "db/change_counter.h"
#include "db/transaction.h"

namespace zitra::shell {

namespace {

struct ColumnField {
    const char* column;
    QString CompanyParameters::*field;
};

const ColumnField kFields[] = {
    {"STOKKODUKONTROL", &CompanyParameters::STOKKODUKONTROL},
    {"FORMAT", &CompanyParameters::FORMAT},
    {"FATURACIKTISI", &CompanyParameters::FATURACIKTISI},
    {"STOKUYARI", &CompanyParameters::STOKUYARI},
    {"CEKSENETUYARI", &CompanyParameters::CEKSENETUYARI},
    {"USER", &CompanyParameters::USER},
    {"PARA", &CompanyParameters::PARA},
    {"KASASTOK", &CompanyParameters::KASASTOK},
    {"SSKNO", &CompanyParameters::SSKNO},
};

QString CompanyParameters::*fieldOf(const QString& column) {
    if (column == QLatin1String("ADI"))
        return &CompanyParameters::ADI;
    for (const ColumnField& field : kFields)
        if (column == QLatin1String(field.column))
            return field.field;
    return nullptr;
}

}  // namespace

const QStringList& companyParameterColumns() {
    static const QStringList columns = [] {
        QStringList names;
        for (const ColumnField& field : kFields) names << QString::fromLatin1(field.column);
        return names;
    }();
    return columns;
}

QString parameterValue(const CompanyParameters& parameters, const QString& column) {
    const auto field = fieldOf(column);
    return field ? parameters.*field : QString();
}

void setParameterValue(CompanyParameters& parameters, const QString& column, const QString& value) {
    if (const auto field = fieldOf(column))
        parameters.*field = value;
}

std::optional<CompanyParameters> loadCompanyParameters(db::Database& db, const QString& company) {
    const auto rows =
        db.rows(QStringLiteral("SELECT ADI, SURUM, ") + companyParameterColumns().join(QStringLiteral(", ")) +
                    QStringLiteral(" FROM sirket WHERE SIRKOD = ?"),
                {company});
    if (rows.empty())
        return std::nullopt;
    CompanyParameters parameters;
    parameters.ADI = rows.front().value(QStringLiteral("ADI")).toString();
    parameters.SURUM = rows.front().value(QStringLiteral("SURUM"));
    for (const QString& column : companyParameterColumns())
        setParameterValue(parameters, column, rows.front().value(column).toString());
    return parameters;
}

bool saveCompanyParameters(db::Database& db, const QString& company, const CompanyParameters& parameters,
                           qlonglong mark) {
    QStringList assignments;
    QVariantList values;
    for (const QString& column : companyParameterColumns()) {
        assignments << column + QStringLiteral(" = ?");
        values << parameterValue(parameters, column);
    }
    assignments << QStringLiteral("SURUM = ?");
    values << mark << company;
    return db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        // The administration program writes the same row: a copy read before its save is not written over.
        if (!db::lockUnchangedRow(db, QStringLiteral("sirket"), {{QStringLiteral("SIRKOD"), company}},
                                  parameters.SURUM))
            return false;
        db.exec(QStringLiteral("UPDATE sirket SET ") + assignments.join(QStringLiteral(", ")) +
                    QStringLiteral(" WHERE SIRKOD = ?"),
                values);
        transaction.commit();
        return true;
    });
}

db::RowPlace companyParametersPlace(const QString& company) {
    return {QStringLiteral("sirket"), {{QStringLiteral("SIRKOD"), company}}, {QStringLiteral("SIRKOD")}};
}

void applyToLoginState(session::TSirketBilgileri& login, const CompanyParameters& parameters) {
    login.CompanyName = parameters.ADI;
    login.STOKUYARI = parameters.STOKUYARI;
    login.CEKSENETUYARI = parameters.CEKSENETUYARI;
    login.SSKNO = parameters.SSKNO;
    login.PARA = parameters.PARA;
    login.SirketUSER = parameters.USER;
}

}  // namespace zitra::shell
