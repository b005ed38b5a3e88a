#include "receipt_slip/receipt_postings.h"

#include "db/column_widths.h"
#include "db/header_reservation.h"
#include "db/row_probe.h"
#include "receipt_slip/slip_text.h"

namespace zitra::receipt_slip {

namespace {

QString movementType(const ReceiptProfile& profile, LedgerSide side) {
    if (!profile.sides.enabled)
        return profile.ledger.movementType;
    return side == LedgerSide::Debit ? profile.ledger.debitMovementType : profile.ledger.creditMovementType;
}

QVariantList ledgerKey(const ReceiptProfile& profile, const QString& company, const QVariantMap& line,
                       const QString& type) {
    return {company,
            line.value(profile.ledger.accountColumn).toDouble(),
            numberText(line.value(profile.ledger.documentColumn)),
            line.value(s("SIRA")).toDouble(),
            type,
            profile.documentType};
}

const QString kLedgerWhere = QStringLiteral(
    " WHERE SIRKOD = ? AND FIRKOD = ? AND BELGENO = ? AND SIRA = ? AND ISLEMTURU = ? AND KAYNAKFISTUR = ?");

}  // namespace

std::optional<LedgerSide> lineSide(const ReceiptProfile& profile, const QVariantMap& line) {
    if (!profile.sides.enabled)
        return profile.ledger.side;
    const QString side = line.value(s("TIPI")).toString();
    if (side == QLatin1String("BORC"))
        return LedgerSide::Debit;
    if (side == QLatin1String("ALACAK"))
        return LedgerSide::Credit;
    return std::nullopt;
}

QString numberText(const QVariant& value) {
    return QString::number(static_cast<qlonglong>(value.toDouble()));
}

void insertPresent(db::Database& db, const QString& table, const QStringList& columns,
                   const QVariantMap& row) {
    QStringList present;
    for (const QString& column : columns) {
        if (!row.value(column).isNull())
            present << column;
    }
    db::insertRow(db, table, present, row);
}

const QStringList& headerKeyColumns() {
    static const QStringList key{s("SIRKOD"), s("FISTUR"), s("FISNO")};
    return key;
}

const QStringList& lineKeyColumns() {
    static const QStringList key{s("SIRKOD"), s("FISTUR"), s("FISNO"), s("SIRA")};
    return key;
}

void updateKeyed(db::Database& db, const QString& table, const QStringList& columns, const QVariantMap& row,
                 const QStringList& keyColumns) {
    QStringList assignments;
    QVariantList values;
    for (const QString& column : columns) {
        if (row.value(column).isNull() || keyColumns.contains(column))
            continue;
        assignments << db::quoteIdentifier(column) + QStringLiteral(" = ?");
        values << row.value(column);
    }
    QStringList where;
    for (const QString& key : keyColumns) {
        where << db::quoteIdentifier(key) + QStringLiteral(" = ?");
        values << row.value(key);
    }
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(db::quoteIdentifier(table), assignments.join(QStringLiteral(", ")),
                     where.join(QStringLiteral(" AND "))),
            values);
}

void postLedgerRow(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                   const QVariantMap& header, const QVariantMap& line) {
    const LedgerPosting& posting = profile.ledger;
    const std::optional<LedgerSide> side = lineSide(profile, line);
    if (posting.table.isEmpty() || !side)
        return;
    const bool credit = *side == LedgerSide::Credit;
    const QString type = movementType(profile, *side);
    const double amount = line.value(s("TUTAR")).toDouble();
    const double currencyAmount = line.value(s("DOVIZTUTAR")).toDouble();
    QVariantMap row{
        {s("SIRKOD"), actor.company},
        {s("FIRKOD"), line.value(posting.accountColumn).toDouble()},
        {s("FIRMAADI"), line.value(s("FIRADI")).toString()},
        {s("TARIH"), line.value(s("FISTAR"))},
        {s("VADETARIHI"), line.value(s("FISTAR"))},
        {s("BELGENO"), numberText(line.value(posting.documentColumn))},
        {s("SIRA"), line.value(s("SIRA")).toDouble()},
        {s("ISLEMTURU"), type},
        {s("KAYNAKFISTUR"), profile.documentType},
        {credit ? s("ALACAK") : s("BORC"), amount},
        {credit ? s("DOVIZALACAK") : s("DOVIZBORC"), currencyAmount},
        {s("TUTAR"), amount},
        {s("DOVIZTUTAR"), currencyAmount},
        {s("DOVIZTURU"), line.value(s("DOVIZTURU")).toString()},
        {s("USER"), line.value(s("USER")).toString()},
        {s("SATICIKODU"), line.value(s("SATICIKODU")).toDouble()},
        {s("FIRMAGRUP"), line.value(s("FIRMAGRUPKODU")).toDouble()},
        {s("FIRMAALTGRUP"), line.value(s("FIRMAALTGRUPKODU")).toDouble()},
        {s("FIRMAALTGRUPKODU1"), line.value(s("FIRMAALTGRUPKODU1")).toDouble()},
        {s("FIRMAALTGRUPKODU2"), line.value(s("FIRMAALTGRUPKODU2")).toDouble()},
        {s("HESAPTURU"), line.value(s("HESAPTURU")).toDouble()},
        {s("MERKEZHESAP"), line.value(s("MERKEZHESAP")).toDouble()},
    };
    if (!posting.sideMarker.isEmpty())
        row.insert(s("BNO"), posting.sideMarker);
    QString description = line.value(s("ACIKLAMA")).toString();
    if (posting.shortRow) {
        description += s("Bordro No:=") + numberText(line.value(posting.documentColumn));
    } else {
        row.insert(s("FISNO"), header.value(s("FISNO")).toDouble());
        row.insert(s("KASAKODU"), header.value(s("KASAKODU")).toDouble());
        row.insert(s("TGKODU"), header.value(s("TGKODU")).toDouble());
        if (posting.stockColumns) {
            row.insert(s("MALKODU"), line.value(s("MALKODU")).toString());
            row.insert(s("MALADI"), line.value(s("MALADI")).toString());
        }
        // Every save puts the row back among those awaiting approval.
        row.insert(s("ONAY"), 0);
    }
    row.insert(s("ACIKLAMA"), db::fitToColumn(db, posting.table, s("ACIKLAMA"), description));

    const QVariantList key = ledgerKey(profile, actor.company, line, type);
    const bool exists = db::anyRow(db, db::quoteIdentifier(posting.table) + kLedgerWhere, key);
    QStringList columns = row.keys();
    if (exists) {
        if (!posting.shortRow)
            row.insert(s("DKULLANICI"), actor.userName), columns << s("DKULLANICI");
        columns.removeAll(s("SIRKOD"));
        QStringList assignments;
        QVariantList values;
        for (const QString& column : columns) {
            assignments << db::quoteIdentifier(column) + QStringLiteral(" = ?");
            values << row.value(column);
        }
        values << key;
        db.exec(QStringLiteral("UPDATE %1 SET %2")
                        .arg(db::quoteIdentifier(posting.table), assignments.join(QStringLiteral(", "))) +
                    kLedgerWhere,
                values);
    } else {
        if (!posting.shortRow)
            row.insert(s("KKULLANICI"), actor.userName), columns << s("KKULLANICI");
        db::insertRow(db, posting.table, columns, row);
    }
    // A line switched to the other side leaves no row under the side it had.
    if (profile.sides.enabled) {
        const LedgerSide other = credit ? LedgerSide::Debit : LedgerSide::Credit;
        db.exec(QStringLiteral("DELETE FROM %1").arg(db::quoteIdentifier(posting.table)) + kLedgerWhere,
                ledgerKey(profile, actor.company, line, movementType(profile, other)));
    }
}

void removeLedgerRow(db::Database& db, const ReceiptProfile& profile, const QString& company,
                     const QVariantMap& storedLine) {
    if (profile.ledger.table.isEmpty())
        return;
    if (!profile.sides.enabled) {
        db.exec(
            QStringLiteral("DELETE FROM %1").arg(db::quoteIdentifier(profile.ledger.table)) + kLedgerWhere,
            ledgerKey(profile, company, storedLine, profile.ledger.movementType));
        return;
    }
    // Whatever side the stored line had, its row goes under either code.
    for (LedgerSide side : {LedgerSide::Debit, LedgerSide::Credit})
        db.exec(
            QStringLiteral("DELETE FROM %1").arg(db::quoteIdentifier(profile.ledger.table)) + kLedgerWhere,
            ledgerKey(profile, company, storedLine, movementType(profile, side)));
}

void copyToBin(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
               const QVariantMap& storedLine, bool lineDeletion) {
    QString binType = profile.binMovementType;
    if (profile.sides.enabled) {
        const std::optional<LedgerSide> side = lineSide(profile, storedLine);
        binType = !side                        ? QString()
                  : *side == LedgerSide::Debit ? profile.sides.binDebitType
                                               : profile.sides.binCreditType;
    }
    QString description = storedLine.value(s("ACIKLAMA")).toString() + s("Makbuz No:=") +
                          numberText(storedLine.value(s("MAKBUZNO")));
    if (lineDeletion && !profile.binLinePrefix.isEmpty())
        description = profile.binLinePrefix + storedLine.value(s("ACIKLAMA")).toString();
    const QVariantMap row{
        {s("SIRKOD"), actor.company},
        {s("FIRKOD"), storedLine.value(s("FIRKOD")).toDouble()},
        {s("FIRMAADI"), storedLine.value(s("FIRADI")).toString()},
        {s("TARIH"), storedLine.value(s("FISTAR"))},
        {s("BELGENO"), storedLine.value(s("FISNO")).toDouble()},
        {s("USER"), storedLine.value(s("USER")).toString()},
        {s("SATICIKODU"), storedLine.value(s("SATICIKODU")).toDouble()},
        {s("FIRMAGRUP"), storedLine.value(s("FIRMAGRUPKODU")).toDouble()},
        {s("FIRMAALTGRUP"), storedLine.value(s("FIRMAALTGRUPKODU")).toDouble()},
        {s("HESAPTURU"), storedLine.value(s("HESAPTURU")).toDouble()},
        {s("MERKEZHESAP"), storedLine.value(s("MERKEZHESAP")).toDouble()},
        {s("FIRMAALTGRUPKODU1"), storedLine.value(s("FIRMAALTGRUPKODU1")).toDouble()},
        {s("FIRMAALTGRUPKODU2"), storedLine.value(s("FIRMAALTGRUPKODU2")).toDouble()},
        {s("DOVIZTURU"), storedLine.value(s("DOVIZTURU")).toString()},
        {s("ACIKLAMA"), db::fitToColumn(db, s("cop"), s("ACIKLAMA"), description)},
        {s("ISLEMTURU"), binType},
        {s("TUTAR"), storedLine.value(s("TUTAR")).toDouble()},
        {s("DOVIZTUTAR"), storedLine.value(s("DOVIZTUTAR")).toDouble()},
        {s("KULLANICIADI"), actor.userName},
        {s("SILTARIH"), actor.now.date()},
        {s("SAAT"), actor.now.time().toString(s("HH:mm:ss"))},
    };
    db::insertRow(db, s("cop"), row.keys(), row);
}

void moveCardTotals(db::Database& db, const ReceiptProfile& profile, const QString& company, double account,
                    double amount, double currencyAmount, const QString& title, const QString& errorCode) {
    if (profile.cardEffect != CardEffect::CreditTotals)
        return;
    const QVariant name =
        db.scalar(QStringLiteral("SELECT FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ? FOR UPDATE"),
                  {company, account});
    if (!name.isValid()) {
        if (errorCode.isEmpty())
            return;
        throw SlipRefusal(SlipOutcome::refused(
            title +
                s(" Adlı Carinin Dosyasına Yazamadım! Lütfen Yetkili Satıcınızdan Destek İsteyiniz. "
                  "[Hata Kodu:") +
                errorCode + s("]"),
            s("FIRKOD")));
    }
    // Single-table assignments run left to right, so the balance columns see the moved totals of the
    // locked row, never a value read before.
    db.exec(QStringLiteral(
                "UPDATE firma SET ALACAK = COALESCE(ALACAK, 0) + ?, DALACAK = COALESCE(DALACAK, 0) + ?, "
                "BAKIYE = ABS(COALESCE(BORC, 0) - ALACAK), DBAKIYE = ABS(COALESCE(DBORC, 0) - DALACAK), "
                "RUTTIPI = CASE WHEN COALESCE(BORC, 0) - ALACAK > 0 THEN 'B' "
                "WHEN COALESCE(BORC, 0) - ALACAK < 0 THEN 'A' ELSE '' END "
                "WHERE SIRKOD = ? AND FIRKOD = ?"),
            {amount, currencyAmount, company, account});
}

}  // namespace zitra::receipt_slip
