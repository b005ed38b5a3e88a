/*
 * Checks, completes, stores and deletes packed pallets, and keeps a pallet row in step with its
 * consumption voucher by writing both in one transaction. The checks work on the record alone and
 * stop at the first refusal, which names the field it belongs to. A save completes a copy of the
 * typed record, settles its number and barcode, writes the pallet row and then the voucher from
 * the recipe's inputs. Save and delete run inside db::retryOnConflict, so their bodies can run
 * more than once and must start again from their arguments.
 */
#include "weighing/packed_pallet.h"

#include "db/numbering.h"
#include "db/transaction.h"
#include "weighing/pallet_store.h"

namespace zitra::weighing {

namespace {

// The packed pallet's number fields by their captions.
std::optional<Refusal> packedFigureRefusal(const PalletRecord& record) {
    return figureRefusal(record, {{"GIRISKODU", "GİRİŞ KODU"},
                                  {"ADET", "PARÇA SAYISI"},
                                  {"FIRKOD", "CARİ HESAP"},
                                  {"BURUT", "BRÜT KG"},
                                  {"PALETDARA", "PALET DARA"},
                                  {"KASADARA", "KASA DARA"}});
}

// Runs last in both checks, so a missing name is reported before a missing weight.
std::optional<Refusal> weighed(const PalletRecord& record) {
    if (isBlank(record, "BURUT") || numberOf(record, QStringLiteral("BURUT")) == 0)
        return Refusal{QStringLiteral("Tartma İşlemi Yapılmadı Henüz"), QStringLiteral("BURUT")};
    return std::nullopt;
}

}  // namespace

std::optional<Refusal> checkPackedPallet(const PalletRecord& record) {
    // BURUT is among these fields, so it has already passed as a figure by the time weighed()
    // turns it into a number.
    if (auto refused = packedFigureRefusal(record))
        return refused;
    if (isBlank(record, "MALADI"))
        return Refusal{QStringLiteral("Malın Adını Girmediniz"), QStringLiteral("MALADI")};
    if (isBlank(record, "FIRMAADI"))
        return Refusal{QStringLiteral("Firma Adını Girmediniz"), QStringLiteral("FIRMAADI")};
    if (record.value(QStringLiteral("GIRISTARIHI")).toDate().isNull())
        return Refusal{QStringLiteral("Giriş Tarihi Boş"), QStringLiteral("GIRISTARIHI")};
    if (isBlank(record, "BOY"))
        return Refusal{QStringLiteral("Boy  Girmediniz"), QStringLiteral("BOY")};
    return weighed(record);
}

// Asks for neither GIRISTARIHI nor BOY, so a record can pass here that checkPackedPallet would
// still refuse.
std::optional<Refusal> checkPackedLabel(const PalletRecord& record) {
    if (auto refused = packedFigureRefusal(record))
        return refused;
    if (isBlank(record, "MALADI"))
        return Refusal{QStringLiteral("Malın Adını Girmediniz"), QStringLiteral("MALADI")};
    if (isBlank(record, "FIRMAADI"))
        return Refusal{QStringLiteral("Firma Adını Girmediniz"), QStringLiteral("FIRMAADI")};
    return weighed(record);
}

void takeCardNames(db::Database& db, const QString& company, PalletRecord& record) {
    // The query returns the very column it compares, which matters where the database's equality
    // is looser than the spelling, as under a case-insensitive collation. A null result means no
    // card matched, and the typed name stays.
    const QVariant product =
        db.scalar(QStringLiteral("SELECT ADI FROM stok WHERE SIRKOD = ? AND ADI = ? LIMIT 1"),
                  {company, textOf(record, QStringLiteral("MALADI"))});
    if (!product.isNull())
        record.insert(QStringLiteral("MALADI"), product.toString());
    const QVariant customer =
        db.scalar(QStringLiteral("SELECT FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRMAADI = ? LIMIT 1"),
                  {company, textOf(record, QStringLiteral("FIRMAADI"))});
    if (!customer.isNull())
        record.insert(QStringLiteral("FIRMAADI"), customer.toString());
}

void preparePackedPallet(db::Database& db, const QString& company, PalletRecord& record, const QTime& now) {
    takeCardNames(db, company, record);
    record.insert(QStringLiteral("SIRKOD"), company);
    record.insert(QStringLiteral("FISTUR"), kPackedPallet);
    // A pallet saved again keeps the time it already has; `now` only fills a gap.
    if (record.value(QStringLiteral("GIRISSAATI")).toTime().isNull())
        record.insert(QStringLiteral("GIRISSAATI"), now);
}

PalletRecord savePackedPallet(db::Database& db, const QString& company, PalletRecord typed, bool stored,
                              const VoucherUser& user, const QTime& now, qlonglong mark) {
    return db::retryOnConflict(db, [&] {
        // A fresh copy for each attempt, so that a number or barcode set in a failed attempt does
        // not carry over into the next.
        PalletRecord record = typed;
        db::Transaction transaction(db);
        preparePackedPallet(db, company, record, now);
        const QString kind = textOf(record, QStringLiteral("PMALKODU"));

        if (stored) {
            // The number stays, but the barcode is worked out again because it is built from the
            // record, whose fields may have been edited.
            record.insert(QStringLiteral("BARKODU"),
                          palletBarcodeOf(record, numberOf(record, QStringLiteral("GIRISKODU"))));
            // A pallet another window deleted meanwhile is refused there, not stored again.
            updatePallet(db, record, palletColumns(), mark);
        } else {
            // Set before the insert so that the new row carries the recipe, and so that the inputs
            // further down are read with the same number.
            record.insert(QStringLiteral("RECETEKODU"), firstRecipeOf(db, company, kind));
            record.insert(QStringLiteral("YUKLEMEFISNO"), 0);
            record.insert(QStringLiteral("YUKLEMETARIHI"), QVariant());
            // Numbers run separately for each company and FISTUR. The barcode depends on the
            // number, so both are set inside the callback: given 12, it stores GIRISKODU 12 and a
            // barcode built from 12.
            db::insertWithNextNumber(
                db,
                {QStringLiteral("kantargirispalet"),
                 QStringLiteral("GIRISKODU"),
                 {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("FISTUR"), kPackedPallet}}},
                [&](double number) {
                    record.insert(QStringLiteral("GIRISKODU"), number);
                    record.insert(QStringLiteral("BARKODU"), palletBarcodeOf(record, number));
                    insertPallet(db, record, mark);
                });
        }
        const std::vector<QVariantMap> inputs =
            recipeInputs(db, company, kind, numberOf(record, QStringLiteral("RECETEKODU")));
        // Written before the commit, so a failure here takes the pallet row back too.
        writeConsumptionVoucher(db, record, user, inputs);
        transaction.commit();
        // The loading columns as stored, for the label and the form; the counter as this save wrote it.
        if (const auto storedRow =
                loadPallet(db, company, kPackedPallet, numberOf(record, QStringLiteral("GIRISKODU"))))
            for (const QString& column : loadingColumns()) record.insert(column, storedRow->value(column));
        // The typed record may still hold the counter it was loaded with; left there, the next
        // save of this record would look stale.
        record.insert(QString::fromLatin1(db::kChangeCounterColumn), mark);
        return record;
    });
}

bool deletePackedPallet(db::Database& db, const QString& company, double entryCode, const QVariant& loaded) {
    return db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        const bool deleted = deletePallet(db, company, kPackedPallet, entryCode, loaded);
        // The voucher goes only when the pallet row went. If deletePallet throws, the commit is
        // not reached and both stay.
        if (deleted)
            deleteConsumptionVoucher(db, company, entryCode);
        transaction.commit();
        return deleted;
    });
}

}  // namespace zitra::weighing
