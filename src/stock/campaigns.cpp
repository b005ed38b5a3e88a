#include "stock/campaigns.h"

#include <QDate>
#include <QTime>

#include "db/change_counter.h"
#include "db/transaction.h"

namespace zitra::stock {

namespace {

const QString kTimeFormat = QStringLiteral("hh:mm:ss");

bool noDate(const QVariant& value) {
    return !value.toDate().isValid();
}

bool noAmount(const QVariant& value) {
    return value.isNull() || value.toString().trimmed().isEmpty() || value.toDouble() == 0;
}

QVariant timeText(const QVariant& value) {
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().toString(kTimeFormat);
    return value;
}

// A time as the mask leaves it: the hour's first digit may be a blank.
QTime typedTime(const QVariant& value) {
    return QTime::fromString(value.toString().remove(QLatin1Char(' ')), QStringLiteral("h:mm:ss"));
}

QVariant storedTime(const QVariant& value) {
    return typedTime(value).toString(kTimeFormat);
}

QVariant orNull(const QVariant& value) {
    return value.isValid() ? value : QVariant();
}

QVariantMap key(const QString& company, qlonglong number) {
    return {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("KODU"), number}};
}

}  // namespace

const QStringList& campaignColumns() {
    static const QStringList columns = {
        "SIRKOD", "KODU",   "TARIH",    "MALKODU", "BARKODU", "MALADI",          "FIYATI",
        "ISK",    "FIRKOD", "FIRMAADI", "BSAAT",   "SSAAT",   "BASLANGICTARIHI", "BITISTARIHI"};
    return columns;
}

std::vector<QVariantMap> companyCampaigns(db::Database& db, const QString& company) {
    std::vector<QVariantMap> rows =
        db.rows(QStringLiteral("SELECT %1, %2 FROM kampanya WHERE SIRKOD = ? ORDER BY KODU")
                    .arg(campaignColumns().join(", "), QString::fromLatin1(db::kChangeCounterColumn)),
                {company});
    for (QVariantMap& row : rows) {
        row.insert(QStringLiteral("BSAAT"), timeText(row.value(QStringLiteral("BSAAT"))));
        row.insert(QStringLiteral("SSAAT"), timeText(row.value(QStringLiteral("SSAAT"))));
    }
    return rows;
}

std::optional<CampaignRefusal> campaignRefusal(const QVariantMap& record) {
    const auto value = [&](const char* column) { return record.value(QString::fromLatin1(column)); };
    const auto refuse = [](const char* column, const char* message) {
        return CampaignRefusal{QString::fromLatin1(column), QString::fromUtf8(message)};
    };
    if (noDate(value("TARIH")))
        return refuse("TARIH", "Tarih Alanı Boş");
    if (value("MALKODU").toString().trimmed().isEmpty() || value("MALADI").toString().trimmed().isEmpty())
        return refuse("MALKODU", "Stok Kodu Yada Adı Boş");
    if (noAmount(value("FIYATI")) && noAmount(value("ISK")))
        return refuse("FIYATI", "Fiyat  yada indirim Oranı Boş");
    if (noDate(value("BASLANGICTARIHI")))
        return refuse("BASLANGICTARIHI", "Başlangış Tarihi Boş Lütfen Bir Tarih Giriniz");
    if (noDate(value("BITISTARIHI")))
        return refuse("BITISTARIHI", "Bitiş Tarihi Boş Lütfen Bir Tarih Giriniz");
    if (value("BASLANGICTARIHI").toDate() < value("TARIH").toDate())
        return refuse("TARIH", "Tarih  Kampanya Başlangıç Tarihinden  Büyük  Olamaz");
    if (value("BASLANGICTARIHI").toDate() > value("BITISTARIHI").toDate())
        return refuse("BITISTARIHI", "Bitiş  Tarihi  Başlangıç  Tarihinden  Küçük Olamaz");
    // A time the store cannot take would fail the save after the checks; the user is sent to it instead.
    for (const char* column : {"BSAAT", "SSAAT"})
        if (!typedTime(value(column)).isValid())
            return refuse(column, "Saat Alanı Hatalı");
    return std::nullopt;
}

qlonglong saveCampaign(db::Database& db, const QString& company, const QVariantMap& record) {
    QVariantList values;
    QStringList columns;
    for (const QString& column : campaignColumns()) {
        if (column == QLatin1String("SIRKOD") || column == QLatin1String("KODU"))
            continue;
        columns << column;
        const QVariant value = record.value(column);
        values << (column == QLatin1String("BSAAT") || column == QLatin1String("SSAAT") ? storedTime(value)
                                                                                        : orNull(value));
    }
    const qlonglong number = record.value(QStringLiteral("KODU")).toLongLong();
    db::Transaction transaction(db);
    const bool onFile =
        number > 0 && db::lockUnchangedRow(db, QStringLiteral("kampanya"), key(company, number),
                                           record.value(QString::fromLatin1(db::kChangeCounterColumn)));
    qlonglong saved = number;
    if (onFile) {
        QStringList sets;
        for (const QString& column : columns) sets << column + QStringLiteral(" = ?");
        sets << db::raisedChangeCounter();
        db.exec(QStringLiteral("UPDATE kampanya SET %1 WHERE SIRKOD = ? AND KODU = ?").arg(sets.join(", ")),
                values + QVariantList{company, number});
    } else {
        const db::Query insert =
            db.exec(QStringLiteral("INSERT INTO kampanya (SIRKOD, %1) VALUES (?%2)")
                        .arg(columns.join(", "), QStringLiteral(", ?").repeated(columns.size())),
                    QVariantList{company} + values);
        const QVariant id = insert.lastInsertId();
        saved = id.isValid() ? id.toLongLong()
                             : db.scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
    }
    transaction.commit();
    return saved;
}

void deleteCampaign(db::Database& db, const QString& company, qlonglong number,
                    const QVariant& changeCounter) {
    if (number <= 0)
        return;
    db::deleteUnchangedRow(db, QStringLiteral("kampanya"), key(company, number), changeCounter);
}

QVariantMap campaignItemOf(const QVariantMap& card) {
    return {{QStringLiteral("MALKODU"), card.value(QStringLiteral("KODU"))},
            {QStringLiteral("BARKODU"), card.value(QStringLiteral("BARKODU"))},
            {QStringLiteral("MALADI"), card.value(QStringLiteral("ADI"))},
            {QStringLiteral("FIYATI"), card.value(QStringLiteral("SFIYAT1"))}};
}

std::optional<QVariantMap> campaignItem(db::Database& db, const QString& company, const QString& column,
                                        const QVariant& value) {
    const bool byBarcode = column == QLatin1String("BARKODU");
    // Cards without a barcode hold 0: that names no card.
    if (byBarcode ? value.toDouble() == 0 : value.toString().isEmpty())
        return std::nullopt;
    const auto rows = db.rows(
        byBarcode
            ? QStringLiteral("SELECT KODU, BARKODU, ADI, SFIYAT1 FROM stok WHERE SIRKOD = ? AND BARKODU = ? "
                             "ORDER BY KODU LIMIT 1")
            : QStringLiteral("SELECT KODU, BARKODU, ADI, SFIYAT1 FROM stok WHERE SIRKOD = ? AND KODU = ?"),
        {company, byBarcode ? QVariant(value.toDouble()) : QVariant(value.toString())});
    if (rows.empty())
        return std::nullopt;
    return campaignItemOf(rows.front());
}

std::optional<QVariantMap> campaignAccount(db::Database& db, const QString& company, double code) {
    const auto rows =
        db.rows(QStringLiteral("SELECT FIRKOD, FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

}  // namespace zitra::stock
