#include "documents/family/account_entry.h"

#include <algorithm>
#include <cmath>

#include "accounts/account_ledger.h"

namespace zitra::documents {

void nameAsAccount(QVariantMap& card, const AccountSource& source) {
    for (const auto& [name, column] : source.renamed) card.insert(name, card.value(column));
}

std::optional<QVariantMap> findAccount(db::Database& db, const QString& company, double code,
                                       const AccountSource& source) {
    auto rows = db.rows(QStringLiteral("SELECT * FROM %1 WHERE SIRKOD = ? AND %2 = ?")
                            .arg(db::quoteIdentifier(source.table), db::quoteIdentifier(source.keyColumn)),
                        {company, code});
    if (rows.empty())
        return std::nullopt;
    nameAsAccount(rows.front(), source);
    return rows.front();
}

AccountFigures accountFigures(db::Database& db, const QString& company, double code) {
    return accounts::accountFigures(db, company, code);
}

double ownMovementOf(db::Database& db, const QString& ledgerTable, const QString& company, double account,
                     double number, const QString& movement) {
    return db
        .scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(BORC, 0) - COALESCE(ALACAK, 0)), 0) FROM %1 "
                               "WHERE SIRKOD = ? AND FIRKOD = ? AND FISNO = ? AND ISLEMTURU = ?")
                    .arg(db::quoteIdentifier(ledgerTable)),
                {company, account, number, movement})
        .toDouble();
}

double ledgerBalanceOf(db::Database& db, const QString& ledgerTable, const QString& company, double account) {
    return db
        .scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(BORC, 0) - COALESCE(ALACAK, 0)), 0) FROM %1 "
                               "WHERE SIRKOD = ? AND FIRKOD = ?")
                    .arg(db::quoteIdentifier(ledgerTable)),
                {company, account})
        .toDouble();
}

StandingSelect accountStandingSelect(const QString& ledgerTable, const QString& company, double account,
                                     double documentNumber, const QString& movementText,
                                     const AccountSource& source) {
    const QString movement = QStringLiteral("COALESCE(SUM(COALESCE(l.BORC, 0) - COALESCE(l.ALACAK, 0)), 0)");
    const QString ledger = db::quoteIdentifier(ledgerTable);
    StandingSelect select;
    select.columns = QStringLiteral(
                         "f.*, (SELECT %1 FROM %2 l WHERE l.SIRKOD = ? AND l.FIRKOD = ?) AS zitra_balance, "
                         "(SELECT %1 FROM %2 l WHERE l.SIRKOD = ? AND l.FIRKOD = ? AND l.FISNO = ? AND "
                         "l.ISLEMTURU = ?) AS zitra_movement")
                         .arg(movement, ledger);
    select.columnValues = {company, account, company, account, documentNumber, movementText};
    select.from = QStringLiteral("FROM %1 f WHERE f.SIRKOD = ? AND f.%2 = ?")
                      .arg(db::quoteIdentifier(source.table), db::quoteIdentifier(source.keyColumn));
    select.fromValues = {company, account};
    return select;
}

AccountStanding standingOfRow(QVariantMap row, const AccountSource& source) {
    AccountStanding standing;
    standing.balance = row.take(QStringLiteral("zitra_balance")).toDouble();
    standing.documentMovement = row.take(QStringLiteral("zitra_movement")).toDouble();
    nameAsAccount(row, source);
    standing.account = std::move(row);
    return standing;
}

AccountStanding accountStanding(db::Database& db, const QString& ledgerTable, const QString& company,
                                double account, double documentNumber, const QString& movementText,
                                const AccountSource& source) {
    const StandingSelect select =
        accountStandingSelect(ledgerTable, company, account, documentNumber, movementText, source);
    auto rows = db.rows(QStringLiteral("SELECT %1 %2").arg(select.columns, select.from),
                        select.columnValues + select.fromValues);
    if (rows.empty())
        return {};
    return standingOfRow(std::move(rows.front()), source);
}

QString representativeName(db::Database& db, const QString& company, double code) {
    return db.scalar(QStringLiteral("SELECT ADI FROM satici WHERE SIRKOD = ? AND KODU = ?"), {company, code})
        .toString();
}

bool usesElectronicInvoice(const QVariantMap& account) {
    return account.value(QStringLiteral("EFATURAM_KULLANICISIMI")).toString() == QLatin1String("EVET");
}

void applyAccount(DocRow& header, const QVariantMap& account, const QString& representative, double balance,
                  const QString& dateColumn, bool presentOnly) {
    const auto a = [&account](const char* column) { return account.value(QString::fromLatin1(column)); };
    const auto put = [&header, presentOnly](const char* column, const QVariant& value) {
        if (!presentOnly || header.has(QString::fromLatin1(column)))
            header.set(column, value);
    };
    if (header.num("ODM") < 1)
        put("Alinan", balance);
    put("FIRKOD", a("FIRKOD"));
    put("DOVIZTURU", a("DOVIZCINSI"));
    put("HESAPTURU", a("HESAPTURU"));
    put("MERKEZHESAP", a("MERKEZHESAP"));
    put("FIRMAGRUPKODU", a("FGRUP"));
    put("FIRMAALTGRUPKODU", a("FIRMAALTGRUP"));
    put("FIRMAALTGRUPKODU1", a("FIRMAALTGRUP1"));
    put("FIRMAALTGRUPKODU2", a("FIRMAALTGRUP2"));
    put("FIRMAADI", a("FIRMAADI"));
    put("FIRMAADRESI", a("ADRES1"));
    put("VERGIDAIRESI", a("VDAIRE"));
    put("VERGINUMARASI", a("VNO"));
    put("SATICIDOLASIMPLANI", a("SATICIDOLASIMPLANI"));
    put("ODEMETIPI", a("ODEMETIPI"));
    put("SEHIR", a("SEHIR"));
    setIfPresent(header, "E_KAGIT",
                 usesElectronicInvoice(account) ? QStringLiteral("E-Fatura") : QStringLiteral("Normal"));
    const QDate date = header.value(dateColumn).toDate();
    if (header.isEmpty("VADETAR") && date.isValid())
        put("VADETAR", date.addDays(qint64(a("VADESURESI").toDouble())));
    put("CARIDENSORUMLU", representative);
}

}  // namespace zitra::documents
