/*
 * Reads, saves and deletes the rows of `sirket` for the administration program. One column list,
 * companyColumns(), drives the SELECT, INSERT and UPDATE texts and the order of their bound
 * values. A row carries the change counter it was read with; saving and deleting first lock the
 * row and compare that counter, so a copy that another window has overtaken is not written. Both
 * run inside a retry on conflict, and the caller's Company is only updated once the commit has
 * succeeded.
 */
#include "admin/companies.h"

#include "admin/refusal.h"
#include "admin/user_flags.h"
#include "admin/users.h"
#include "db/change_counter.h"
#include "db/transaction.h"

namespace zitra::admin {

namespace {

// A NULL column reads as empty text here. Setting `stored` and `counter` is what makes a later
// saveCompany update this row instead of inserting it.
Company fromRow(const QVariantMap& row) {
    Company company;
    company.code = row.value(QStringLiteral("SIRKOD")).toString();
    for (const QString& column : companyColumns())
        company.values.insert(column, row.value(column).toString());
    company.stored = true;
    company.counter = row.value(QString::fromLatin1(db::kChangeCounterColumn));
    return company;
}

const QString kCompanyTable = QStringLiteral("sirket");

// SIRKOD comes first, and the INSERT in saveCompany binds the code ahead of the other values to
// match.
QString selectColumns() {
    return QStringLiteral("SIRKOD, ") + companyColumns().join(QStringLiteral(", "));
}

QString readColumns() {
    return selectColumns() + QStringLiteral(", ") + QString::fromLatin1(db::kChangeCounterColumn);
}

const QString kLastAdministratorsCompany =
    QStringLiteral("Şirket silinemez: başka bir şirkette yönetici (\"A\" yetkili kullanıcı) kalmıyor !");

// Inside the caller's transaction: refuses when no user of role "A" belongs to another existing company.
// Login offers only existing companies, so without one no administrator could sign in again, and the first
// start stays closed while any administrator row exists. The rows of the other companies' administrators
// and their companies are locked, so that two windows deleting the two last such companies at once cannot
// both succeed.
void keepAdministratorsCompany(db::Database& db, const QString& code) {
    // The join drops administrators whose company row no longer exists. With administrators in
    // companies 001 and 002, deleting 001 finds one row and goes on; once 001 is gone, deleting
    // 002 finds none and is refused.
    const int others =
        db.rows(QStringLiteral("SELECT u.SIRKOD FROM user u JOIN sirket s ON s.SIRKOD = u.SIRKOD "
                               "WHERE u.YETKI = ? AND u.SIRKOD <> ? FOR UPDATE"),
                {kAdministratorRole, code})
            .size();
    if (others == 0)
        throw Refusal(kLastAdministratorsCompany);
}

}  // namespace

// The order of this list is also the order of the placeholders, so a column added here reaches
// reading, inserting and updating at once. The company form then needs a field for it as well, or
// the value is carried along without being editable.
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

// A longer code is cut to three characters, so "ABCD" becomes "ABC". Each column gets an entry,
// empty or a default, which keeps the map complete for saving.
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
        db.rows(QStringLiteral("SELECT %1 FROM sirket WHERE SIRKOD = ?").arg(readColumns()), {code});
    if (rows.empty())
        return std::nullopt;
    return fromRow(rows.front());
}

std::vector<Company> listCompanies(db::Database& db) {
    std::vector<Company> companies;
    for (const QVariantMap& row :
         db.rows(QStringLiteral("SELECT %1 FROM sirket ORDER BY SIRKOD").arg(readColumns())))
        companies.push_back(fromRow(row));
    return companies;
}

// `values` holds the 20 columns followed by the mark, 21 in all. Updating appends the code for the
// WHERE clause, inserting puts it in front, so both statements bind 22 values.
void saveCompany(db::Database& db, Company& company, qlonglong mark) {
    const QStringList& columns = companyColumns();
    QVariantList values;
    for (const QString& column : columns) values << company.value(column);
    values << mark;
    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    // The block may run more than once after a conflict, so it changes neither `company` nor
    // `values`.
    db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        if (company.stored) {
            // Changed by another window since this one read it, or deleted: nothing of this copy is written.
            if (!db::lockUnchangedRow(db, kCompanyTable, {{QStringLiteral("SIRKOD"), company.code}},
                                      company.counter))
                throw db::StaleWindow();
            QStringList assignments;
            for (const QString& column : columns) assignments << column + QStringLiteral(" = ?");
            assignments << counter + QStringLiteral(" = ?");
            db.exec(QStringLiteral("UPDATE sirket SET %1 WHERE SIRKOD = ?")
                        .arg(assignments.join(QStringLiteral(", "))),
                    values + QVariantList{company.code});
        } else {
            // One "?" for the code plus 21 repeated ones for the 20 columns and the counter.
            db.exec(QStringLiteral("INSERT INTO sirket (%1, %2) VALUES (?%3)")
                        .arg(selectColumns(), counter, QStringLiteral(", ?").repeated(columns.size() + 1)),
                    QVariantList{company.code} + values);
        }
        transaction.commit();
    });
    // Set only after the commit: when saving throws, a started company stays a started one.
    // Keeping the mark as the counter lets the same object be saved again without being taken for
    // stale.
    company.stored = true;
    company.counter = mark;
}

db::RowPlace companyPlace(const QString& code) {
    return {kCompanyTable, {{QStringLiteral("SIRKOD"), code}}, {QStringLiteral("SIRKOD")}};
}

void deleteCompany(db::Database& db, const Company& company) {
    const QVariantMap key{{QStringLiteral("SIRKOD"), company.code}};
    db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        // A window whose copy is stale is told so before anything else; a row already gone is left alone.
        if (!db::lockUnchangedRow(db, kCompanyTable, key, company.counter))
            return;
        // Checked after the company's own row is locked and before it is removed; a Refusal thrown
        // here leaves the transaction uncommitted.
        keepAdministratorsCompany(db, company.code);
        db::deleteUnchangedRow(db, kCompanyTable, key, company.counter);
        transaction.commit();
    });
}

}  // namespace zitra::admin
