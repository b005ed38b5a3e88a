#include "weighbridge-app/slip_store.h"

#include "db/db_error.h"
#include "db/numbering.h"
#include "db/transaction.h"
#include "format/number_text.h"

namespace zitra::weighbridge {

namespace {

QVariantList key(SlipType type, double number) {
    return {QString::fromLatin1(kCompany), number, int(type)};
}

db::NumberSeries series(SlipType type) {
    return {
        QStringLiteral("kantargiris"),
        QStringLiteral("GIRISKODU"),
        {{QStringLiteral("SIRKOD"), QString::fromLatin1(kCompany)}, {QStringLiteral("FISTUR"), int(type)}}};
}

// The columns the slip gives a value; one it left unset keeps the table's default in a new row (the
// numbers' 0) and its stored value in an old one.
std::pair<QStringList, QVariantList> setColumns(const Slip& slip) {
    std::pair<QStringList, QVariantList> set;
    for (const QString& column : slipColumns()) {
        const QVariant value = slip.value(column);
        if (value.isNull())
            continue;
        set.first << column;
        set.second << value;
    }
    return set;
}

void updateSlip(db::Database& db, const Slip& slip, SlipType type, double number) {
    auto [columns, params] = setColumns(slip);
    for (QString& column : columns) column += QStringLiteral(" = ?");
    params << key(type, number);
    db.exec(QStringLiteral("UPDATE kantargiris SET %1 WHERE SIRKOD = ? AND GIRISKODU = ? AND FISTUR = ?")
                .arg(columns.join(QLatin1String(", "))),
            params);
}

void insertSlip(db::Database& db, Slip& slip, double number) {
    slip.insert(QStringLiteral("GIRISKODU"), number);
    const auto [columns, params] = setColumns(slip);
    const QStringList marks(columns.size(), QStringLiteral("?"));
    db.exec(QStringLiteral("INSERT INTO kantargiris (%1) VALUES (%2)")
                .arg(columns.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
            params);
}

// Locks the stored row; nullopt when there is none.
std::optional<double> lockedApproval(db::Database& db, SlipType type, double number) {
    const QVariant approval = db.scalar(
        QStringLiteral(
            "SELECT COALESCE(KONAY, 0) FROM kantargiris WHERE SIRKOD = ? AND GIRISKODU = ? AND FISTUR = ? "
            "FOR UPDATE"),
        key(type, number));
    if (approval.isNull())
        return std::nullopt;
    return approval.toDouble();
}

}  // namespace

const QStringList& slipColumns() {
    static const QStringList columns{"SOZLESMENO",
                                     "GIRISKODU",
                                     "SIRKOD",
                                     "FISTUR",
                                     "BOLGEKODU",
                                     "BOLGEADI",
                                     "STOK",
                                     "GIRISTARIHI",
                                     "GIRISSAATI",
                                     "CIKISTARIHI",
                                     "CIKISSAATI",
                                     "IRSALIYETARIHI",
                                     "IRSALIYENO",
                                     "PLAKA",
                                     "ARKAPLAKA",
                                     "KONTERYNERNO",
                                     "MUHURNO",
                                     "VARILCINSI_ADET",
                                     "ADISOYADI",
                                     "TELEFON",
                                     "BURUT",
                                     "STOKGRUPKODU",
                                     "STOKGRUPKODU1",
                                     "STOKGRUPKODU2",
                                     "DEPOKODU",
                                     "MALKODU",
                                     "MALADI",
                                     "BIRIM",
                                     "ADET",
                                     "DARA",
                                     "NET",
                                     "FIREORANI",
                                     "FIREKG",
                                     "FIRESIZ",
                                     "KASAKODU",
                                     "KASAADI",
                                     "KASAMIKTARI",
                                     "CIKANKASA",
                                     "KASADARA",
                                     "KASAKG",
                                     "HESAPTURU",
                                     "FIRMAGRUP",
                                     "FIRMAALTGRUP",
                                     "FIRMAALTGRUPKODU1",
                                     "FIRMAALTGRUPKODU2",
                                     "SATICIKODU",
                                     "SATICIADI",
                                     "FIRKOD",
                                     "FIRMAADI",
                                     "ACIKLAMA",
                                     "FIYAT",
                                     "NAKLIYE",
                                     "KOMISYON",
                                     "YUKLEME",
                                     "TUTAR"};
    return columns;
}

double proposeSlipNumber(db::Database& db, SlipType type) {
    return db::nextNumber(db, series(type));
}

std::optional<Slip> loadSlip(db::Database& db, SlipType type, double number) {
    const auto rows =
        db.rows(QStringLiteral("SELECT %1 FROM kantargiris WHERE SIRKOD = ? AND GIRISKODU = ? AND FISTUR = ?")
                    .arg(slipColumns().join(QLatin1String(", "))),
                key(type, number));
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

QString approvedSlipRefusal() {
    return QStringLiteral(
        "Bu fiş merkezde onaylanmış; kantardan değiştirilemez ve silinemez.\n"
        "Önce merkezde onayın kaldırılması gerekir.");
}

QString renumberedSlipNotice(double shown, const StoreOutcome& outcome) {
    if (!outcome.stored || outcome.number == shown)
        return {};
    return QStringLiteral("%1 numarası başka bir kantarda kullanıldığı için fiş %2 numarası ile kaydedildi.")
        .arg(format::formatGeneral(shown), format::formatGeneral(outcome.number));
}

StoreOutcome storeSlip(db::Database& db, SlipType type, Slip slip, SlipOrigin origin,
                       const std::function<void(db::Database&, double)>& alsoWrite) {
    slip.insert(QStringLiteral("SIRKOD"), QString::fromLatin1(kCompany));
    slip.insert(QStringLiteral("FISTUR"), int(type));
    const double shown = slip.value(QStringLiteral("GIRISKODU")).toDouble();

    StoreOutcome outcome;
    db::Transaction transaction(db);
    if (origin == SlipOrigin::Loaded) {
        const std::optional<double> approval = lockedApproval(db, type, shown);
        if (approval && *approval >= 1) {
            outcome.refusal = approvedSlipRefusal();
            return outcome;
        }
        if (approval) {
            updateSlip(db, slip, type, shown);
            outcome.number = shown;
        }
    }
    if (outcome.number == 0) {
        // A new slip, or a loaded one another PC deleted meanwhile: never over someone else's row.
        if (shown >= 1) {
            try {
                insertSlip(db, slip, shown);
                outcome.number = shown;
            } catch (const db::DbError& error) {
                if (!error.isDuplicateKey())
                    throw;
            }
        }
        if (outcome.number == 0)
            outcome.number = db::insertWithNextNumber(db, series(type),
                                                      [&](double number) { insertSlip(db, slip, number); });
    }
    if (alsoWrite)
        alsoWrite(db, outcome.number);
    transaction.commit();
    outcome.stored = true;
    return outcome;
}

DeleteOutcome deleteSlip(db::Database& db, SlipType type, double number, SlipOrigin origin,
                         const std::function<void(db::Database&)>& alsoDelete) {
    DeleteOutcome outcome;
    if (origin != SlipOrigin::Loaded)
        return outcome;
    db::Transaction transaction(db);
    const std::optional<double> approval = lockedApproval(db, type, number);
    if (approval && *approval >= 1) {
        outcome.refusal = approvedSlipRefusal();
        return outcome;
    }
    if (approval)
        db.exec(QStringLiteral("DELETE FROM kantargiris WHERE SIRKOD = ? AND GIRISKODU = ? AND FISTUR = ?"),
                key(type, number));
    if (alsoDelete)
        alsoDelete(db);
    transaction.commit();
    outcome.deleted = approval.has_value();
    return outcome;
}

}  // namespace zitra::weighbridge
