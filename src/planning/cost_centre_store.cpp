/*
 * Reads, reserves, saves and deletes a cost centre, kept as one header row in maliyetyerleri and
 * its lines in maliyettakivimidetay, both found by company, period, period code and code. Save and
 * delete run in a transaction that may be tried again on a conflict; they deal with the header row
 * and its change counter first and touch the lines only after that. Lines with ISARET 1 come from
 * a costing run: a save works around them, a delete takes them along.
 */
#include "planning/cost_centre_store.h"

#include "db/change_counter.h"
#include "db/row_values.h"
#include "db/transaction.h"
#include "planning/overhead_cards.h"

namespace zitra::planning {

namespace {

QVariantMap costCentreKey(const CostingScope& scope, double code) {
    return {{QStringLiteral("SIRKOD"), scope.company},
            {QStringLiteral("DONEM"), scope.period},
            {QStringLiteral("DONEMKODU"), scope.periodCode},
            {QStringLiteral("KODU"), code}};
}

// The values for this go in as company, code, period, period code, while the header statements
// below take the code last. A list bound in the other order would silently look for a different
// cost centre.
const QString kCentreLineKey = QStringLiteral("SIRKOD = ? AND KODU = ? AND DONEM = ? AND DONEMKODU = ?");

bool spreadLine(const QVariantMap& line) {
    return db::number(line, "ISARET") == 1;
}

}  // namespace

std::optional<CostCentre> findCostCentre(db::Database& db, const CostingScope& scope, double code) {
    const auto header = findPeriodRow(db, QStringLiteral("maliyetyerleri"), scope, code);
    if (!header)
        return std::nullopt;
    CostCentre centre{*header, {}};
    centre.lines = db.rows(
        QStringLiteral("SELECT * FROM maliyettakivimidetay WHERE %1 ORDER BY SIRA").arg(kCentreLineKey),
        {scope.company, code, scope.period, scope.periodCode});
    return centre;
}

bool reserveCostCentre(db::Database& db, const CostingScope& scope, double code) {
    // INSERT IGNORE passes over a row whose unique key is already there, so an affected count of 0
    // means the code was stored before, and its name and ratio are left as they are.
    return db.execAffected(
               QStringLiteral("INSERT IGNORE INTO maliyetyerleri (SIRKOD, DONEM, DONEMKODU, KODU, ORAN) "
                              "VALUES (?, ?, ?, ?, 100)"),
               {scope.company, scope.period, scope.periodCode, code}) > 0;
}

QString costCentreHeaderRefusal(const QVariantMap& header) {
    if (db::blank(header, "KODU"))
        return QStringLiteral("Maliyet Yeri Kodu Boş İşlem Yapamazsınız");
    if (db::blank(header, "ADI"))
        return QStringLiteral("Maliyet Yeri Adı Boş İşlem Yapamazsınız");
    if (db::number(header, "MALIYETTAKVIMIKODU") == 0)
        return QStringLiteral("Maliyet Takvimi Belirtilmemiş");
    // A calendar code alone is not enough: the name and both dates are copied into every line the
    // save writes, so each of them has to be there.
    if (db::blank(header, "MALIYETTAKVIMIADI") ||
        !header.value(QStringLiteral("BASLANGICTARIHI")).toDate().isValid() ||
        !header.value(QStringLiteral("BITISTARIHI")).toDate().isValid())
        return QStringLiteral("Eksik Maliyet Takvimi");
    return {};
}

std::optional<QString> saveCostCentre(db::Database& db, const CostingScope& scope, const CostCentre& centre) {
    const QString refusal = costCentreHeaderRefusal(centre.header);
    if (!refusal.isEmpty())
        return refusal;
    const QVariantMap& header = centre.header;
    const double code = db::number(header, "KODU");
    // The body may run more than once, so the rows, the highest number and the spread list are all
    // local to it and start afresh on each attempt.
    return db::retryOnConflict(db, [&]() -> std::optional<QString> {
        db::Transaction transaction(db);
        const std::optional<QVariant> counter =
            db::lockChangeCounter(db, QStringLiteral("maliyetyerleri"), costCentreKey(scope, code));
        // Without a counter there is no stored header to compare with, and the save ends in the
        // INSERT further down instead of the UPDATE.
        if (counter)
            db::requireUnchangedSince(*counter, header.value(QString::fromLatin1(db::kChangeCounterColumn)));

        // Every open line as it will be stored: the card's name and accounts, the header's calendar.
        std::vector<QVariantList> rows;
        const QVariantList lineKey{scope.company, code, scope.period, scope.periodCode};
        double highest =
            db.scalar(QStringLiteral("SELECT COALESCE(MAX(SIRA), 0) FROM maliyettakivimidetay WHERE %1")
                          .arg(kCentreLineKey),
                      lineKey)
                .toDouble();
        // A line a costing run spread since the window loaded it stays as the run left it.
        QList<double> spread;
        // FOR UPDATE locks these rows until the transaction ends, so a line read as spread here is
        // still there, and still spread, when the open lines are replaced.
        for (const QVariantMap& row : db.rows(
                 QStringLiteral("SELECT SIRA FROM maliyettakivimidetay WHERE %1 AND ISARET = 1 FOR UPDATE")
                     .arg(kCentreLineKey),
                 lineKey))
            spread << db::number(row, "SIRA");
        for (const QVariantMap& line : centre.lines) {
            // The last test catches a line that is open in the window but spread in the database
            // by now. Its stored row outlives the DELETE below, so inserting the window's copy as
            // well would put the same SIRA in twice.
            if (spreadLine(line) || db::number(line, "GENELGIDERKODU") == 0 ||
                spread.contains(db::number(line, "SIRA")))
                continue;
            const auto card = findOverheadCard(db, scope, db::number(line, "GENELGIDERKODU"));
            // All rows are built before the DELETE, so a missing card on the very last line still
            // ends the save before any line has been removed.
            if (!card || db::blank(*card, "ADI"))
                return QStringLiteral("Genel Gider Adı Boş");
            double sira = db::number(line, "SIRA");
            if (sira == 0)
                sira = ++highest;
            // The values must follow the column list of the INSERT below: the four keys, SIRA,
            // code and name, then the columns of overheadAccountColumns() in the order of the
            // eight account columns there, then the amounts and the calendar. ISARET is the
            // literal 0 and has no value here.
            QVariantList row = lineKey;
            row << sira << db::number(line, "GENELGIDERKODU")
                << card->value(QStringLiteral("ADI")).toString().left(24);
            for (const QString& column : overheadAccountColumns()) row << card->value(column).toString();
            row << db::number(line, "TUTAR") << db::number(line, "DOVIZTUTAR")
                << line.value(QStringLiteral("DOVIZTURU")).toString() << db::number(line, "DOVIZKURU")
                << db::number(header, "MALIYETTAKVIMIKODU")
                << header.value(QStringLiteral("MALIYETTAKVIMIADI")).toString()
                << header.value(QStringLiteral("BASLANGICTARIHI")).toDate()
                << header.value(QStringLiteral("BITISTARIHI")).toDate() << db::number(header, "ORAN");
            rows.push_back(row);
        }

        // The open lines are replaced by the window's; the spread ones stay as the costing run left them.
        db.exec(QStringLiteral("DELETE FROM maliyettakivimidetay WHERE %1 AND COALESCE(ISARET, 0) <> 1")
                    .arg(kCentreLineKey),
                lineKey);
        for (const QVariantList& row : rows)
            db.exec(
                QStringLiteral(
                    "INSERT INTO maliyettakivimidetay (SIRKOD, KODU, DONEM, DONEMKODU, SIRA, GENELGIDERKODU, "
                    "GENELGIDERADI, GENELGIDERYANSITMAKODU, GENELGIDERBUTCEKODU, GENELGIDERKAPASITEKODU, "
                    "GENELGIDERVERIMLILIKKODU, YANSITMAMERKEZHSB, BUTCEMERKEZHSB, KAPASITEMERKEZHSB, "
                    "VERIMLILIKMERKEZHSB, TUTAR, DOVIZTUTAR, DOVIZTURU, DOVIZKURU, MALIYETTAKVIMIKODU, "
                    "MALIYETTAKVIMIADI, BASLANGICTARIHI, BITISTARIHI, ORAN, ISARET) VALUES (?, ?, ?, ?, ?, "
                    "?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                row);

        const QVariantList values{header.value(QStringLiteral("ADI")).toString(),
                                  db::number(header, "ORAN"),
                                  db::number(header, "MALIYETTAKVIMIKODU"),
                                  header.value(QStringLiteral("MALIYETTAKVIMIADI")).toString(),
                                  header.value(QStringLiteral("BASLANGICTARIHI")).toDate(),
                                  header.value(QStringLiteral("BITISTARIHI")).toDate()};
        // This order serves both statements: it fills the WHERE of the UPDATE and the last four
        // columns of the INSERT.
        const QVariantList key{scope.company, scope.period, scope.periodCode, code};
        // The UPDATE also moves SURUM on, so another window that still holds the earlier counter
        // is found stale when it saves or deletes.
        if (counter)
            db.exec(QStringLiteral("UPDATE maliyetyerleri SET ADI = ?, ORAN = ?, MALIYETTAKVIMIKODU = ?, "
                                   "MALIYETTAKVIMIADI = ?, BASLANGICTARIHI = ?, BITISTARIHI = ?, SURUM = ? "
                                   "WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? AND KODU = ?"),
                    values + QVariantList{db::nextChangeCounter(*counter)} + key);
        else
            db.exec(QStringLiteral(
                        "INSERT INTO maliyetyerleri (ADI, ORAN, MALIYETTAKVIMIKODU, MALIYETTAKVIMIADI, "
                        "BASLANGICTARIHI, BITISTARIHI, SIRKOD, DONEM, DONEMKODU, KODU) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    values + key);
        transaction.commit();
        return std::nullopt;
    });
}

bool deleteCostCentre(db::Database& db, const CostingScope& scope, double code, const QVariant& loaded) {
    return db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        if (!db::lockUnchangedRow(db, QStringLiteral("maliyetyerleri"), costCentreKey(scope, code), loaded))
            return false;
        // Unlike the save, this has no ISARET condition: the costing run's lines go as well, so
        // none is left without a header.
        db.exec(QStringLiteral("DELETE FROM maliyettakivimidetay WHERE %1").arg(kCentreLineKey),
                {scope.company, code, scope.period, scope.periodCode});
        db.exec(
            QStringLiteral(
                "DELETE FROM maliyetyerleri WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? AND KODU = ?"),
            {scope.company, scope.period, scope.periodCode, code});
        transaction.commit();
        return true;
    });
}

}  // namespace zitra::planning
