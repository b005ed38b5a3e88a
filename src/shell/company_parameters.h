#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "db/change_counter.h"
#include "db/database.h"
#include "db/one_row_save.h"
#include "session/sirket_bilgileri.h"

namespace zitra::shell {

// The parameter columns of the logged-in company's `sirket` row that the parameter form edits.
struct CompanyParameters {
    QString ADI;
    QString STOKKODUKONTROL;
    QString FORMAT;
    QString FATURACIKTISI;
    QString STOKUYARI;
    QString CEKSENETUYARI;
    QString USER;
    QString PARA;
    QString KASASTOK;
    QString SSKNO;
    QVariant SURUM;  // the change counter the row had when it was read
};

// The editable columns in the form's order (ADI is shown only).
const QStringList& companyParameterColumns();
QString parameterValue(const CompanyParameters& parameters, const QString& column);
void setParameterValue(CompanyParameters& parameters, const QString& column, const QString& value);

// The company's row, or nothing when it no longer exists.
std::optional<CompanyParameters> loadCompanyParameters(db::Database& db, const QString& company);

// Writes the parameter columns of the company's row (ADI is kept by the administration program), in one
// transaction, the row then holding `mark` as its change counter (db::saveMark); false when the row is gone.
// A row another window changed since `parameters` were read is not written over (db::StaleWindow). Failures
// of the write throw db::DbError.
bool saveCompanyParameters(db::Database& db, const QString& company, const CompanyParameters& parameters,
                           qlonglong mark = db::saveMark());
// Where a save of the company's parameters is read back from (db::OneRowSave).
db::RowPlace companyParametersPlace(const QString& company);

// The company settings the rest of the run reads from the login state; the others are read again from the
// data module's company query at the next login.
void applyToLoginState(session::TSirketBilgileri& login, const CompanyParameters& parameters);

}  // namespace zitra::shell
