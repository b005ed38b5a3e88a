#include "orchard/orchard_analysis.h"

#include <QHash>

namespace zitra::orchard {

namespace {

const char* const kNumberCeiling = "999999999";

QString bound(const QString& value, const QString& empty) {
    return value.trimmed().isEmpty() ? empty : value.trimmed();
}

struct Bounds {
    QString stockFrom, stockTo;
    double groupFrom, groupTo, accountFrom, accountTo;
};

Bounds boundsOf(const OrchardAnalysisRequest& request) {
    const QString zero = QStringLiteral("0");
    const QString ceiling = QString::fromLatin1(kNumberCeiling);
    return {bound(request.stockCodes.from, zero),
            bound(request.stockCodes.to, stockCodeCeiling()),
            bound(request.stockGroups.from, zero).toDouble(),
            bound(request.stockGroups.to, ceiling).toDouble(),
            bound(request.accounts.from, zero).toDouble(),
            bound(request.accounts.to, ceiling).toDouble()};
}

QString analysisKey(const QVariant& contract, const QVariant& account, const QVariant& stock) {
    return QString::number(contract.toDouble(), 'f', 0) + QLatin1Char('|') +
           QString::number(account.toDouble(), 'f', 0) + QLatin1Char('|') + stock.toString();
}

QString rowKey(const QVariantMap& row) {
    return analysisKey(row.value(QStringLiteral("SOZLESMENO")), row.value(QStringLiteral("FIRKOD")),
                       row.value(QStringLiteral("MALKODU")));
}

QHash<QString, QVariantMap> byKey(const std::vector<QVariantMap>& rows) {
    QHash<QString, QVariantMap> map;
    for (const QVariantMap& row : rows) map.insert(rowKey(row), row);
    return map;
}

QHash<double, double> byContract(const std::vector<QVariantMap>& rows) {
    QHash<double, double> map;
    for (const QVariantMap& row : rows)
        map.insert(row.value(QStringLiteral("SOZLESMENO")).toDouble(),
                   row.value(QStringLiteral("TOPLAM")).toDouble());
    return map;
}

double num(const QVariantMap& row, const char* field) {
    return row.value(QString::fromLatin1(field)).toDouble();
}

void add(QVariantMap& row, const char* field, double amount) {
    row.insert(QString::fromLatin1(field), num(row, field) + amount);
}

void set(QVariantMap& row, const char* field, double value) {
    row.insert(QString::fromLatin1(field), value);
}

void unitPrice(QVariantMap& row) {
    if (num(row, "MALBEDELI") > 0 && num(row, "GIRISLER") > 0)
        set(row, "BIRIMFIYAT", num(row, "MALBEDELI") / num(row, "GIRISLER"));
}

}  // namespace

const QStringList& orchardAnalysisFields() {
    static const QStringList fields = {"SOZLESMENO",    "FIRKOD",      "FIRMAADI", "MALKODU",     "MALADI",
                                       "TAHMINI",       "GIRISLER",    "KALAN",    "FIREMIKTARI", "PARCA",
                                       "MALBEDELI",     "BIRIMFIYAT",  "NAKLIYE",  "ISCILIK",     "MASRAFLAR",
                                       "TOPLAMMALIYET", "BIRIMMALIYET"};
    return fields;
}

QString stockCodeCeiling() {
    return QString(13, QChar(0x015F));
}

std::vector<QVariantMap> orchardAnalysis(db::Database& db, const QString& company,
                                         const OrchardAnalysisRequest& request) {
    const Bounds b = boundsOf(request);
    const bool lump = request.lumpSum;
    const QString contractPrice = lump ? QStringLiteral("FIYAT < 0.001") : QStringLiteral("FIYAT > 0");
    const QString linePrice = lump ? QStringLiteral("FIYATI < 0.001") : QStringLiteral("FIYATI > 0");

    std::vector<QVariantMap> rows = db.rows(
        QStringLiteral("SELECT SOZLESMENO, FIRKOD, FIRMAADI, MALKODU, MALADI, MAX(FIYAT) AS FIYAT, "
                       "SUM(MIKTAR) AS TAHMINI, SUM(TUTAR) AS MALBEDELI FROM sozlesmebahce "
                       "WHERE SIRKOD = ? AND %1 AND FIRKOD BETWEEN ? AND ? AND MALKODU BETWEEN ? AND ? "
                       "GROUP BY SOZLESMENO, FIRKOD, FIRMAADI, MALKODU, MALADI%2 ORDER BY SOZLESMENO")
            .arg(contractPrice, lump ? QString() : QStringLiteral(", FIYAT")),
        {company, b.accountFrom, b.accountTo, b.stockFrom, b.stockTo});

    // Each sum is read once per run and found by key.
    const QHash<QString, QVariantMap> intakes = byKey(db.rows(
        QStringLiteral(
            "SELECT SOZLESMENO, FIRKOD, MALKODU, SUM(FARK) AS FARK, SUM(MIKTAR) AS MIKTAR, "
            "SUM(PARCASAYIS) AS PARCASAYIS, SUM(TUTAR) AS TUTAR FROM stkdet WHERE SIRKOD = ? "
            "AND FISTUR = 200 AND %1 AND STOKGRUPKODU BETWEEN ? AND ? AND FISTAR BETWEEN ? AND ? "
            "AND FIRKOD BETWEEN ? AND ? AND MALKODU BETWEEN ? AND ? GROUP BY SOZLESMENO, FIRKOD, MALKODU")
            .arg(linePrice),
        {company, b.groupFrom, b.groupTo, request.from, request.to, b.accountFrom, b.accountTo, b.stockFrom,
         b.stockTo}));
    // Lump-sum rows take the contract's slips of every date; per-kilogram rows those of the filters.
    const QHash<QString, QVariantMap> weighings = byKey(
        lump ? db.rows(QStringLiteral("SELECT SOZLESMENO, FIRKOD, MALKODU, SUM(NAKLIYE) AS NAKLIYE, "
                                      "SUM(FIRESIZ) AS FIRESIZ, SUM(FIREKG) AS FIREKG, SUM(ADET) AS ADET, "
                                      "SUM(TUTAR) AS TUTAR FROM kantargiris WHERE SIRKOD = ? AND FISTUR = 10 "
                                      "GROUP BY SOZLESMENO, FIRKOD, MALKODU"),
                       {company})
             : db.rows(
                   QStringLiteral("SELECT SOZLESMENO, FIRKOD, MALKODU, SUM(NAKLIYE) AS NAKLIYE, "
                                  "SUM(FIRESIZ) AS FIRESIZ, SUM(FIREKG) AS FIREKG, SUM(ADET) AS ADET, "
                                  "SUM(TUTAR) AS TUTAR FROM kantargiris WHERE SIRKOD = ? AND FISTUR = 10 "
                                  "AND FIYAT > 0 AND STOKGRUPKODU BETWEEN ? AND ? AND GIRISTARIHI BETWEEN ? "
                                  "AND ? AND FIRKOD BETWEEN ? AND ? AND MALKODU BETWEEN ? AND ? "
                                  "GROUP BY SOZLESMENO, FIRKOD, MALKODU"),
                   {company, b.groupFrom, b.groupTo, request.from, request.to, b.accountFrom, b.accountTo,
                    b.stockFrom, b.stockTo}));
    const QHash<double, double> transport = byContract(
        db.rows(QStringLiteral("SELECT SATICIKODU AS SOZLESMENO, SUM(TOPLAMNAKLIYE) AS TOPLAM FROM nakliye "
                               "WHERE SIRKOD = ? GROUP BY SATICIKODU"),
                {company}));
    const QHash<double, double> services = byContract(
        db.rows(QStringLiteral("SELECT SOZLESMENO, SUM(GENTUT) AS TOPLAM FROM stkfis WHERE SIRKOD = ? "
                               "AND FISTUR = 110 GROUP BY SOZLESMENO"),
                {company}));
    const QHash<double, double> labour = byContract(
        db.rows(QStringLiteral("SELECT SOZLESMENO, SUM(FISTUT) AS TOPLAM FROM stkfis WHERE SIRKOD = ? "
                               "AND FISTUR = 300 AND FISTAR BETWEEN ? AND ? GROUP BY SOZLESMENO"),
                {company, request.from, request.to}));

    for (QVariantMap& row : rows) {
        const double contract = num(row, "SOZLESMENO");
        const QString k = rowKey(row);
        if (!lump)
            set(row, "BIRIMFIYAT", num(row, "FIYAT"));
        row.remove(QStringLiteral("FIYAT"));
        set(row, "KALAN", num(row, "TAHMINI"));
        if (!lump) {
            add(row, "NAKLIYE", transport.value(contract));
            add(row, "MASRAFLAR", services.value(contract));
        }
        const bool hasIntake = intakes.contains(k);
        if (hasIntake) {
            const QVariantMap& intake = intakes[k];
            set(row, "GIRISLER", num(intake, "MIKTAR"));
            set(row, "FIREMIKTARI", num(intake, "FARK"));
            set(row, "PARCA", num(intake, "PARCASAYIS"));
            set(row, "KALAN", num(row, "TAHMINI") - num(row, "GIRISLER"));
            if (!lump)
                set(row, "MALBEDELI", num(intake, "TUTAR"));
        }
        if (weighings.contains(k)) {
            const QVariantMap& weighing = weighings[k];
            add(row, "NAKLIYE", num(weighing, "NAKLIYE"));
            add(row, "GIRISLER", num(weighing, "FIRESIZ"));
            add(row, "FIREMIKTARI", num(weighing, "FIREKG"));
            add(row, "PARCA", num(weighing, "ADET"));
            set(row, "KALAN", num(row, "TAHMINI") - num(row, "GIRISLER"));
            if (!lump) {
                add(row, "MALBEDELI", num(weighing, "TUTAR"));
                unitPrice(row);
            }
        }
        if (lump) {
            add(row, "NAKLIYE", transport.value(contract));
            add(row, "MASRAFLAR", services.value(contract));
            if (contract > 0 && labour.value(contract) > 0)
                add(row, "ISCILIK", labour.value(contract));
            unitPrice(row);
        } else if (contract > 0 && labour.contains(contract)) {
            add(row, "ISCILIK", labour.value(contract));
            unitPrice(row);
        }
        const double total =
            num(row, "MALBEDELI") + num(row, "NAKLIYE") + num(row, "ISCILIK") + num(row, "MASRAFLAR");
        set(row, "TOPLAMMALIYET", total);
        if (total > 0 && num(row, "GIRISLER") > 0)
            set(row, "BIRIMMALIYET", total / num(row, "GIRISLER"));
    }
    return rows;
}

}  // namespace zitra::orchard
