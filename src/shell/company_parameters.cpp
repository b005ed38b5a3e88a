#include "shell/company_parameters.h"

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
        db.rows(QStringLiteral("SELECT ADI, ") + companyParameterColumns().join(QStringLiteral(", ")) +
                    QStringLiteral(" FROM sirket WHERE SIRKOD = ?"),
                {company});
    if (rows.empty())
        return std::nullopt;
    CompanyParameters parameters;
    parameters.ADI = rows.front().value(QStringLiteral("ADI")).toString();
    for (const QString& column : companyParameterColumns())
        setParameterValue(parameters, column, rows.front().value(column).toString());
    return parameters;
}

bool saveCompanyParameters(db::Database& db, const QString& company, const CompanyParameters& parameters) {
    QStringList assignments;
    QVariantList values;
    for (const QString& column : companyParameterColumns()) {
        assignments << column + QStringLiteral(" = ?");
        values << parameterValue(parameters, column);
    }
    values << company;
    db::Transaction transaction(db);
    const bool found =
        db.scalar(QStringLiteral("SELECT 1 FROM sirket WHERE SIRKOD = ? FOR UPDATE"), {company}).isValid();
    if (!found)
        return false;
    db.exec(QStringLiteral("UPDATE sirket SET ") + assignments.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE SIRKOD = ?"),
            values);
    transaction.commit();
    return true;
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
