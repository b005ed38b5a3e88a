#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"
#include "db/unanswered_save.h"

namespace zitra::stock {

inline constexpr double kPriceDocumentType = 22;

// A price-change document as the editor holds it: the `fiyatana` row and its `fiyatdetay` lines. A line also
// carries its card's `KDVD`, read when the line was filled, for the rate buttons.
// A save of a document whose commit went unanswered: the change counter it wrote into the header
// (db::saveMark), and the document as the save began (what the user changes after it is told from it).
struct UnansweredPriceSave {
    qlonglong mark = 0;
    QVariantMap headerBegan;
    std::vector<QVariantMap> linesBegan;
};

struct PriceDocument {
    QVariantMap header;
    std::vector<QVariantMap> lines;
    // This window's last save, whose commit went unanswered: the next save and the close read the header back
    // for its mark before anything else (settleUnansweredPriceSave).
    std::optional<UnansweredPriceSave> unanswered;
};

enum class PriceSide { Sale, Purchase };

// The columns a save writes of the header (`fiyatana`) and of each line (`fiyatdetay`): what a document holds
// whatever its state.
const QStringList& priceDocumentHeaderColumns();
const QStringList& priceDocumentLineColumns();

// A new document's header, stored at once with the next `FISNO` and `MAKBUZNO` of the company, so two users
// opening at the same time never get the same numbers, and held by the editor window `owner` (a token of
// db::HeldRows) while it is open. Empty headers a program that died left behind are removed first.
QVariantMap reservePriceDocument(db::Database& db, const QString& company, const QDate& date, int owner);
// A stored document the window `owner` opened: while it is open no cleaning removes it.
void notePriceDocumentOpened(db::Database& db, const QString& company, double fisno, int owner);
// The window closes: a header it reserved goes while it was never saved and has no stored line, which gives
// its numbers back. Returns true when it went.
bool releasePriceDocument(db::Database& db, int owner);

// The rate buttons ("Uygula"): the increase works from the old price with VAT, the discount from the old
// price without VAT, and the other column of the pair follows the card's VAT rule; a card that is not
// VAT-inclusive gets the same value in both. Gives the refusal message when neither percentage is given.
std::optional<QString> applyRates(std::vector<QVariantMap>& lines, PriceSide side, double increase,
                                  double discount);

// Checks every line, then writes lines and header in one transaction (lines without a stock code are
// dropped). Gives the refusal message ("Stok Adı Boş !") with nothing written; a document another window
// changed or deleted since this one loaded or reserved it is refused so too (db::staleWindowMessage). A save
// whose commit goes unanswered throws its db::DbError with the document keeping itself in
// PriceDocument::unanswered; the window reads its mark back before it writes again.
std::optional<QString> savePriceDocument(db::Database& db, const QString& company, const QString& companyName,
                                         PriceDocument& document, const QDate& workDate);

// The document whose last save (or apply) went unanswered, looked up by the mark that save wrote. Found, the
// document stands under the change counter that save wrote, its lines as the window holds them (a save
// writes every line whole, by its place), and whether it was changed since is told. The save is forgotten
// once read, found or not; a failed read throws db::DbError and keeps it.
db::Unanswered settleUnansweredPriceSave(db::Database& db, const QString& company, PriceDocument& document);

// Who changes the cards' prices and on which day. A card whose prices a document writes carries them as its
// price change (`USER`, `FDTARIH`), as a card saved with a new price does, so the changed-prices list and the
// register see the change.
struct PriceChangeStamp {
    QString user;
    QDate today;
};

// Saves the document and writes its new prices into the cards in the same transaction: only the card
// columns whose new price is not 0; each card locked by `STOKIDNO`. Gives the number of cards changed. A
// document another window changed since throws db::StaleWindow, nothing written; an unanswered commit is
// kept as by savePriceDocument.
int applyPriceDocument(db::Database& db, const QString& company, const QString& companyName,
                       PriceDocument& document, const QDate& workDate, const PriceChangeStamp& stamp);
// Saves the document and puts the old prices back into the cards of the applied lines, only in the columns
// the apply wrote. Gives the number of cards changed.
int undoPriceDocument(db::Database& db, const QString& company, const QString& companyName,
                      PriceDocument& document, const QDate& workDate, const PriceChangeStamp& stamp);

// Deletes the stored document in one transaction; refused with the message while a line is applied, or when
// another window changed the document since this one loaded it (`loadedCounter`).
std::optional<QString> deletePriceDocument(db::Database& db, const QString& company, double fisno,
                                           const QVariant& loadedCounter);

// The stored document, its lines with their cards' `KDVD`; nothing when no header is stored.
std::optional<PriceDocument> loadPriceDocument(db::Database& db, const QString& company, double fisno);

// The card a typed text names: its code, else its main barcode, else one of its ten further barcodes.
std::optional<QVariantMap> findPriceCard(db::Database& db, const QString& company, const QString& typed);
// Fills the line's card columns from the card: code, barcode, name, unit, VAT, supplier, groups, `KDVD`, and
// the old prices unless the line was applied (its old prices are what undo puts back).
void fillPriceLine(QVariantMap& line, const QVariantMap& card);

// Deletes the document's line `sira` at once, whether stored or not, and moves the document's change
// counter; refused with the message when it was applied, or when another window changed the document since
// this one loaded it.
std::optional<QString> deletePriceLine(db::Database& db, const QString& company, PriceDocument& document,
                                       double sira);

// The stored document's lines, in line order.
std::vector<QVariantMap> storedPriceLines(db::Database& db, const QString& company, double fisno);

}  // namespace zitra::stock
