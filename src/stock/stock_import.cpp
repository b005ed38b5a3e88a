/*
 * Moves stock cards and stock vouchers from a source database into a target database and builds
 * the texts that tell the user how it went. Both imports take the same path: read the rows in key
 * order, collect refusals, write in a transaction on the target, then delete the rows that were
 * read in a second transaction on the source. The column lists drive both the SELECT and the
 * insert, and hasRow decides what is already on file. That check also makes a repeated run
 * harmless when the source delete failed after the target commit.
 */
#include "stock/stock_import.h"

#include <QHash>
#include <QSet>

#include "db/header_reservation.h"
#include "db/transaction.h"
#include "format/number_text.h"
#include "stock/stock_card_record.h"
#include "text/source_text.h"

namespace zitra::stock {

namespace {

using text::words;

// The columns an import carries over; every other column of a new row keeps its default.
const QStringList& cardColumns() {
    // Built on the first call and shared after that. The list serves both the SELECT on the source
    // and the insert into the target, so a name added here must be a column of stok in both
    // databases.
    static const QStringList columns = words(
        "SIRKOD KODU ADI BIRIM GRUPKODU GRUPKODU1 GRUPKODU2 KDV ISKONTO DOVKOD ALISFIYAT SFIYAT1 SFIYAT2 "
        "SFIYAT3 "
        "SFIYAT1TEMP SFIYAT2TEMP SFIYAT3TEMP KRITIKSTOK 2BIRIM 2BIRIMMIKTAR 3BIRIM 3BIRIMMIKTAR URETICIKODU "
        "BARKODU DOVIZTURU");
    return columns;
}

// SIRKOD, FISTUR and FISNO must stay in this list: they pair a header with its lines and identify
// the row in the final delete.
const QStringList& importHeaderColumns() {
    static const QStringList columns = words(
        "SIRKOD FISTUR FISNO FATNO FISTAR FIRKOD KDVTUT ISKTUT FISTUT GENTUT KDV1TOP KDV1 KDV2TOP KDV2 "
        "DEPOKODU "
        "GIRISDEPOKODU KDV1KDVSIZMATRAH KDV2KDVSIZMATRAH DOVIZTURU DOVIZTUTAR DOVIZKUR USER");
    return columns;
}

// SIRA has to be read because the source delete names each line by it. TIP is left out on purpose
// of the read: the import sets it itself.
const QStringList& importLineColumns() {
    static const QStringList columns = words(
        "SIRKOD FISTUR FISNO FATNO SIRA FISTAR FIRKOD MALKODU MALADI BIRIMI KDV MIKTAR FIYATI DOVIZFIYATI "
        "TUTAR "
        "USER KDVTUT ISK1 ISK1TUTARI ISK2 ISK2TUTARI ISK3 ISK3TUTARI ISK4 ISK4TUTARI ISK5 ISK5TUTARI "
        "SATIRISKONTOSU TOPLAMISKONTOTUTARI TOPLAMSATIRTUTARI SATICIKODU DEPOKODU KDVSIZISKDUSTUTAR "
        "STOKGRUPKODU "
        "STOKGRUPKODU1 STOKGRUPKODU2 DOVIZTURU DOVIZKURU DOVIZTUTAR HESAPTURU MERKEZHESAP FIRMAGRUPKODU "
        "FIRMAALTGRUPKODU FIRMAALTGRUPKODU1 FIRMAALTGRUPKODU2 MIKTARTEMP MALKODUTEMP MALADITEMP TLTEMP "
        "DOVIZFIYATITEMP BIRIMMIKTARTEMP DEPOADI");
    return columns;
}

// Only the column names are quoted. Table and order go into the SQL as they stand, so pass fixed
// text there and never user input.
QString selectAll(const QStringList& columns, const char* table, const char* order) {
    QStringList quoted;
    for (const QString& column : columns) quoted << db::quoteIdentifier(column);
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
        .arg(quoted.join(QStringLiteral(", ")), QLatin1String(table), QLatin1String(order));
}

// A company "01" with type 224.0 and number 15.0 gives "01 / 224 / 15". A column absent from the
// row gives an empty part, so the other parts keep their places.
QString keyText(const QVariantMap& row, std::initializer_list<const char*> columns) {
    QStringList parts;
    for (const char* column : columns) {
        const QVariant value = row.value(QString::fromLatin1(column));
        // Numbers (types, document and line numbers) without a trailing ".0"; codes as they stand.
        parts << (value.typeId() == QMetaType::Double ? format::formatGeneral(value.toDouble())
                                                      : value.toString());
    }
    return parts.join(QStringLiteral(" / "));
}

// Pairs lines with headers as well as naming them, so both kinds of row must go through this one
// function to get equal text.
QString voucherKey(const QVariantMap& row) {
    return keyText(row, {"SIRKOD", "FISTUR", "FISNO"});
}

// The statement becomes a subquery, so it must not end in a semicolon. EXISTS yields 1 or 0 even
// when nothing matches, so the scalar is there in both cases.
bool hasRow(db::Database& db, const QString& sql, const QVariantList& params) {
    return db.scalar(QStringLiteral("SELECT EXISTS(%1)").arg(sql), params).toBool();
}

}  // namespace

CardImport importStockCards(db::Database& source, db::Database& target) {
    CardImport result;
    const std::vector<QVariantMap> cards = source.rows(selectAll(cardColumns(), "stok", "SIRKOD, KODU"));
    result.read = static_cast<int>(cards.size());
    // The loop goes through all cards before giving up, so one message can name every blank code.
    // A code made only of spaces counts as blank.
    for (const QVariantMap& card : cards)
        if (text(card, "KODU").trimmed().isEmpty())
            result.refused.push_back(
                {QStringLiteral("stok"), keyText(card, {"SIRKOD", "KODU"}), QStringLiteral("Stok kodu boş")});
    // One refused card stops the whole run, the valid cards included.
    if (!result.refused.empty())
        return result;

    {
        // The braces end the target transaction before the one on the source opens.
        db::Transaction transaction(target);
        for (const QVariantMap& card : cards) {
            // Runs inside the transaction, so it also sees cards added earlier in this loop: a
            // second source row with the same company and code goes to kept and is not inserted
            // twice.
            if (hasRow(target, QStringLiteral("SELECT 1 FROM stok WHERE SIRKOD = ? AND KODU = ?"),
                       {text(card, "SIRKOD"), text(card, "KODU")})) {
                result.kept << QStringLiteral("%1 %2 %3")
                                   .arg(text(card, "SIRKOD"), text(card, "KODU"), text(card, "ADI"));
                continue;
            }
            db::insertRow(target, QStringLiteral("stok"), cardColumns(), card);
            ++result.added;
        }
        transaction.commit();
    }

    // Only after the cards are safely written: a failure here leaves rows that the next run finds on file.
    db::Transaction transaction(source);
    // Covers every card that was read, the kept ones too, so a card already on file is not
    // reported again by the next run.
    for (const QVariantMap& card : cards)
        source.exec(QStringLiteral("DELETE FROM stok WHERE SIRKOD = ? AND KODU = ?"),
                    {text(card, "SIRKOD"), text(card, "KODU")});
    transaction.commit();
    return result;
}

VoucherImport importStockVouchers(db::Database& source, db::Database& target) {
    VoucherImport result;
    const std::vector<QVariantMap> headers =
        source.rows(selectAll(importHeaderColumns(), "stkfis", "SIRKOD, FISTUR, FISNO"));
    const std::vector<QVariantMap> lines =
        source.rows(selectAll(importLineColumns(), "stkdet", "SIRKOD, FISTUR, FISNO, SIRA"));
    result.vouchers = static_cast<int>(headers.size());

    // All header keys are gathered before the first line is checked, since each line is tested
    // against the full set.
    QSet<QString> headerKeys;
    for (const QVariantMap& header : headers) headerKeys.insert(voucherKey(header));
    // Holds pointers into lines, which is const and lives until the function returns. Copying or
    // rebuilding that vector in between would leave them dangling.
    QHash<QString, std::vector<const QVariantMap*>> linesOf;
    QHash<QString, bool> cardOnFile;
    for (const QVariantMap& line : lines) {
        linesOf[voucherKey(line)].push_back(&line);
        // Refusing does not end the check of a line: one with no header and no card is listed
        // twice, once for each reason.
        const auto refuse = [&](const QString& reason) {
            result.refused.push_back(
                {QStringLiteral("stkdet"), keyText(line, {"SIRKOD", "FISTUR", "FISNO", "SIRA"}), reason});
        };
        const QString code = text(line, "MALKODU");
        if (!headerKeys.contains(voucherKey(line)))
            refuse(QStringLiteral("Fişin başlığı kaynakta yok"));
        if (code.trimmed().isEmpty()) {
            refuse(QStringLiteral("Stok kodu boş"));
            continue;
        }
        // The line break keeps the two parts apart: without it company "1" with code "23" and
        // company "12" with code "3" would share the key "123".
        const QString cardKey = text(line, "SIRKOD") + QLatin1Char('\n') + code;
        // The target is asked once per company and code, however many lines use the item. A
        // negative answer is remembered as well.
        auto known = cardOnFile.constFind(cardKey);
        if (known == cardOnFile.constEnd())
            known = cardOnFile.insert(
                cardKey, hasRow(target, QStringLiteral("SELECT 1 FROM stok WHERE SIRKOD = ? AND KODU = ?"),
                                {text(line, "SIRKOD"), code}));
        if (!*known)
            refuse(QStringLiteral("Şirkette %1 kodlu stok kartı yok").arg(code));
    }
    if (!result.refused.empty())
        return result;

    // A copy is extended, so the shared list that selects from the source stays without TIP.
    QStringList writtenLineColumns = importLineColumns();
    writtenLineColumns << QStringLiteral("TIP");
    {
        db::Transaction transaction(target);
        for (const QVariantMap& sourceHeader : headers) {
            // Only the copy gets the new type. A source header of type 5, number 12 is written as
            // 224 / 12, but its lines are filed under 5 / 12 and its delete needs the 5 too.
            QVariantMap header = sourceHeader;
            header.insert(QStringLiteral("FISTUR"), kImportedVoucherType);
            const QVariantList key{text(header, "SIRKOD"), kImportedVoucherType, header.value("FISNO")};
            // Header and lines are checked separately, so a slip that is on file without lines
            // keeps its header and still receives the lines.
            if (!hasRow(target,
                        QStringLiteral("SELECT 1 FROM stkfis WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                        key)) {
                db::insertRow(target, QStringLiteral("stkfis"), importHeaderColumns(), header);
                ++result.addedVouchers;
            }
            // A slip that has lines already keeps them as they are.
            if (hasRow(target,
                       QStringLiteral("SELECT 1 FROM stkdet WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                       key))
                continue;
            // Looks up by the source header's own type. A header without lines yields an empty
            // list and is imported alone. Lines come in SIRA order, as the SELECT sorted them.
            for (const QVariantMap* sourceLine : linesOf.value(voucherKey(sourceHeader))) {
                QVariantMap line = *sourceLine;
                line.insert(QStringLiteral("FISTUR"), kImportedVoucherType);
                // Material lines, so the stock reports, the item history and the recompute count them.
                line.insert(QStringLiteral("TIP"), QStringLiteral("Malzeme"));
                db::insertRow(target, QStringLiteral("stkdet"), writtenLineColumns, line);
                ++result.addedLines;
            }
        }
        transaction.commit();
    }

    // Opened only after the target commit. If this part fails, the next run finds the slips and
    // their lines on file, adds nothing and deletes again. The keys come from the rows as read,
    // with their source type.
    db::Transaction transaction(source);
    for (const QVariantMap& line : lines)
        source.exec(
            QStringLiteral("DELETE FROM stkdet WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND SIRA = ?"),
            {line.value("SIRKOD"), line.value("FISTUR"), line.value("FISNO"), line.value("SIRA")});
    for (const QVariantMap& header : headers)
        source.exec(QStringLiteral("DELETE FROM stkfis WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                    {header.value("SIRKOD"), header.value("FISTUR"), header.value("FISNO")});
    transaction.commit();
    return result;
}

// Asks the servers themselves, so two settings that spell the same host differently still compare
// equal. The answer reads like host, 3306 and schema name, each on its own line. CONCAT_WS skips a
// null, so a connection with no schema selected gives host and port only.
bool isSameDatabase(db::Database& a, db::Database& b) {
    const QString sql = QStringLiteral("SELECT CONCAT_WS('\\n', @@hostname, @@port, DATABASE())");
    return a.scalar(sql).toString() == b.scalar(sql).toString();
}

// Gives a heading and one line per refusal, such as "stkdet  01 / 5 / 12 / 3: Stok kodu boş". The
// three values are filled in one pass, so a percent sign in a key is not taken for a marker.
QString refusalMessage(const std::vector<ImportRefusal>& refused) {
    QStringList lines{QStringLiteral("Aktarım yapılmadı; kaynaktaki şu kayıtlar aktarılamaz:")};
    for (const ImportRefusal& refusal : refused)
        lines << QStringLiteral("%1  %2: %3").arg(refusal.table, refusal.key, refusal.reason);
    return lines.join(QLatin1Char('\n'));
}

// After a completed run, read equals added plus the size of kept: 10 read and 8 added means 2
// cards listed below the counts.
QString completionMessage(const CardImport& result) {
    QStringList lines{QStringLiteral("Stok kayıtları aktarıldı"),
                      QStringLiteral("Okunan kart: %1, eklenen kart: %2").arg(result.read).arg(result.added)};
    if (!result.kept.isEmpty()) {
        lines << QStringLiteral("Kayıtlı olduğu için değiştirilmeyen %1 kart:").arg(result.kept.size());
        lines << result.kept;
    }
    return lines.join(QLatin1Char('\n'));
}

// Fewer added than read means that some slips were on file: 5 read with one header present shows 4
// added.
QString completionMessage(const VoucherImport& result) {
    return QStringLiteral("Aktarma İşlemi Tamamlandı\nOkunan fiş: %1, eklenen fiş: %2, eklenen satır: %3")
        .arg(result.vouchers)
        .arg(result.addedVouchers)
        .arg(result.addedLines);
}

}  // namespace zitra::stock
