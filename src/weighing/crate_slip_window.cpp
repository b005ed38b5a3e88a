/*
 * Shows the crate slip entry window: an editable grid of cards above a read-only list of the rows
 * already stored. New cards live only in cards_, which the card model edits in place, until save
 * hands a copy to saveCrateSlip. A successful save or a delete of the whole slip ends in
 * startOver, which empties the cards and rereads the list. Database errors from saving and
 * deleting are shown, and the cards stay for another try.
 */
#include "weighing/crate_slip_window.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

#include "browse/memory_rows_model.h"
#include "browse/rows_model.h"
#include "db/db_error.h"
#include "format/date_text.h"
#include "session/form_context.h"
#include "text/source_text.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "weighing/crate_slip.h"

namespace zitra::weighing {

namespace {

using browse::CellKind;
using browse::MemoryColumn;
using text::s;

// Whole crates with grouped thousands, used by the count columns of both grids.
const QString kCrateCount = QStringLiteral("###,##0");

// With choices the cell offers a list of names; without them it is free text.
MemoryColumn textCard(const char* field, const char* caption, int width, QStringList choices = {}) {
    return {browse::EditColumn{QString::fromLatin1(field), CellKind::Text, width, false, std::move(choices)},
            QString::fromUtf8(caption),
            {}};
}

// Only the editable columns get the crate format; a read-only number, here the slip number, is
// shown without it.
MemoryColumn numberCard(const char* field, const char* caption, bool readOnly = false) {
    return {browse::EditColumn{QString::fromLatin1(field), CellKind::Decimal, 0, readOnly, {}},
            QString::fromUtf8(caption), readOnly ? QString() : kCrateCount};
}

browse::BrowseDeclaration storedColumns() {
    browse::BrowseDeclaration list;
    list.columns = {{s("TARIH"), s("Tarih"), {}},
                    {s("PLAKA"), s("Plaka"), {}},
                    {s("GELENBOLGE"), s("Gelen Bölge"), {}},
                    {s("GIDENBOLGE"), s("Giden Bölge"), {}},
                    {s("FIRMAADI"), s("Cari Hesap Adı"), {}},
                    {s("MALADI"), s("Kasa Adı"), {}},
                    {s("GELEN"), s("Gelen Kasa"), kCrateCount},
                    {s("GIDEN"), s("Giden Kasa"), kCrateCount},
                    {s("IRSTAR"), s("İrs.Tarihi"), {}},
                    {s("IRSNO"), s("İrs.No"), {}},
                    {s("ACIKLAMA"), s("Açıklama"), {}}};
    // The field names are taken from the columns, so a column added above is fetched without a
    // second list to maintain.
    for (const browse::BrowseColumn& column : list.columns) list.fields << column.field;
    return list;
}

QPushButton* crateButton(const QString& caption, const QString& name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    // Inside a dialog a push button is auto-default, and Enter pressed while typing a card would
    // click it.
    button->setAutoDefault(false);
    return button;
}

class CrateSlipWindow : public QWidget {
  public:
    explicit CrateSlipWindow(session::FormContext& ctx);
    // The members are destroyed before QWidget deletes its children. Deleting the grids here takes
    // the views away while cards_ and storedList_, which their models work on, still exist.
    ~CrateSlipWindow() override {
        delete cardGrid_;
        delete storedGrid_;
    }

  protected:
    // The try covers the whole handler because an exception must not pass through Qt's event loop.
    void keyPressEvent(QKeyEvent* event) override try {
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

  private:
    // Asked of the context at each use and not checked for null, so the window needs a context
    // with a database from its constructor on.
    db::Database& db() const { return *ctx_.database(); }
    QString company() const { return ctx_.sirketBilgileri().SIRKOD; }
    void reread();
    // After a save or a delete of the whole slip: no cards typed, lines counted from 1 again, the list
    // reread.
    void startOver();
    void addCard();
    void save();
    void deleteCard();
    void deleteAll();
    bool confirmed();

    session::FormContext& ctx_;
    // The card model's rows. Code that changes the vector directly has to reset the model
    // afterwards, as startOver does.
    std::vector<QVariantMap> cards_;
    // The SIRA given last; addCard raises it before use.
    double lineCounter_ = 0;
    browse::MemoryRowsModel* cardModel_ = nullptr;
    // Declared with its value here so that it is complete before the constructor builds the stored
    // model from it.
    browse::BrowseDeclaration storedList_ = storedColumns();
    browse::RowsModel* storedModel_ = nullptr;
    QTableView* cardGrid_ = nullptr;
    QTableView* storedGrid_ = nullptr;
};

CrateSlipWindow::CrateSlipWindow(session::FormContext& ctx) : ctx_(ctx) {
    setObjectName(QString::fromLatin1(kCrateSlipClass));
    setWindowTitle(s("KASA GİRİŞ ÇIKIŞ FİŞİ"));
    const QString table = s("kasagiriscikis");
    // The drop-down names are read once, so an account or stock card added later appears only when
    // the window is opened again. The last column, captioned "sıra", shows the slip number in
    // SATICIKODU and not the line number SIRA.
    cardModel_ = new browse::MemoryRowsModel(
        cards_,
        {textCard("TARIH", "Tarih", 10), textCard("PLAKA", "Araç Plaka", 100),
         textCard("GELENBOLGE", "Gelen Bölge", 100), textCard("GIDENBOLGE", "Giden Bölge", 100),
         textCard("FIRMAADI", "Cari Hesap Adı", 100, accountNames(db(), company())),
         textCard("MEYVEADI", "Meyve Adı", 100, stockNamesOfType(db(), company(), s("MEYVE"))),
         textCard("MALADI", "Kasa Adı", 100, stockNamesOfType(db(), company(), s("KASA"))),
         numberCard("GELEN", "Gelen"), numberCard("GIDEN", "Giden"), textCard("IRSTAR", "İrs.Tarih", 10),
         textCard("IRSNO", "İrs.No", 20), textCard("ACIKLAMA", "Açıklama", 100),
         numberCard("SATICIKODU", "sıra", true)},
        this);
    cardGrid_ = new QTableView;
    cardGrid_->setObjectName(s("kartlar"));
    cardGrid_->setModel(cardModel_);
    // Any key starts editing, so a card can be typed straight through without opening each cell
    // first.
    cardGrid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    // The delegate takes its columns from the model, so the model has to exist first. Its messages
    // go through the prompter like the window's other messages.
    cardGrid_->setItemDelegate(
        browse::makeCellDelegate(cardModel_->editColumns(), nullptr, cardGrid_, {},
                                 [this](const QString& message) { ctx_.prompter().warning(message); }));
    storedModel_ = new browse::RowsModel(storedList_, this);
    storedGrid_ = new QTableView;
    storedGrid_->setObjectName(s("kasaFisleri"));
    storedGrid_->setModel(storedModel_);
    ui::makeReadOnlyRowGrid(storedGrid_);

    auto* add = crateButton(s("Kasa Ekle"), s("KasaEkle"));
    auto* line = crateButton(s("Satır Sil"), s("SatirSil"));
    auto* all = crateButton(s("Tümünü Sil"), s("TumunuSil"));
    auto* saveButton = crateButton(s("Kaydet"), s("Kaydet"));
    auto* exit = crateButton(s("Çıkış [Esc]"), s("Cikis"));
    ui::connect(add, &QPushButton::clicked, this, [this] { addCard(); });
    ui::connect(line, &QPushButton::clicked, this, [this] { deleteCard(); });
    ui::connect(all, &QPushButton::clicked, this, [this] { deleteAll(); });
    ui::connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    ui::connect(exit, &QPushButton::clicked, this, &QWidget::close);

    using namespace ui;
    Column{Group{s("Kasa Giriş İşlemi"), {Row{cardGrid_, Column{add, line, all, saveButton, st}}}},
           Group{s("Girilen Kasa Fişleri"), {storedGrid_}}, Row{st, exit}}
        .attachTo(this);
    // Cards typed after opening go on from the highest line stored: with 41 in the table the first
    // card gets 42. After startOver the count begins at 1 instead, which works because a line is
    // deleted by slip number and SIRA together.
    lineCounter_ = highestCrateLine(db(), company());
    reread();
}

void CrateSlipWindow::reread() {
    storedModel_->setRows(crateRows(db(), company()));
}

void CrateSlipWindow::startOver() {
    // The vector is emptied first and the model reset right after, before anything can ask it for
    // a row that is gone.
    cards_.clear();
    cardModel_->reset();
    lineCounter_ = 0;
    reread();
}

void CrateSlipWindow::addCard() {
    lineCounter_ += 1;
    // The date goes in as text, the form a user would type, and saveCrateSlip parses it. Fields
    // not set here are absent from the card until typed, and the save stores them as 0 or empty.
    cardModel_->appendRow({{s("SIRKOD"), company()},
                           {s("SIRA"), lineCounter_},
                           {s("TARIH"), format::formatDate(ctx_.clock().today())}});
    // The new card becomes the current one, so typing starts in its date cell and "Satır Sil" acts
    // on it.
    cardGrid_->setCurrentIndex(cardModel_->index(cardModel_->rowCount() - 1, 0));
    cardGrid_->setFocus();
}

void CrateSlipWindow::save() {
    // A cell still being edited has not reached cards_ yet; without this its last input would be
    // missing from the slip.
    browse::commitOpenCellEditor(cardGrid_);
    if (cards_.empty())
        return;
    // A copy, because a successful save changes the cards it is given, and the grid's rows should
    // change through the model only.
    std::vector<QVariantMap> cards = cards_;
    try {
        const CrateSave saved = saveCrateSlip(db(), company(), cards);
        if (saved.refusal) {
            // Returning before startOver keeps the cards on screen, so the wrong date can be
            // corrected and saved again.
            ctx_.prompter().information(*saved.refusal);
            return;
        }
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    startOver();
}

// No is the default answer, so a stray Enter deletes nothing.
bool CrateSlipWindow::confirmed() {
    return ctx_.prompter().question(s("Kaydı Silmek İstiyormusunuz  ? "),
                                    session::Answer::Yes | session::Answer::No, session::Answer::No,
                                    s("Dikkat")) == session::Answer::Yes;
}

void CrateSlipWindow::deleteCard() {
    const int row = cardGrid_->currentIndex().row();
    // The row is -1 when no cell is current. It is checked before the question, so the user is not
    // asked about nothing.
    if (row < 0 || row >= int(cards_.size()) || !confirmed())
        return;
    const QVariantMap& card = cards_[std::size_t(row)];
    try {
        // A card not saved yet has no SATICIKODU, which reads as 0, and deleteCrateLine then
        // leaves the table alone.
        deleteCrateLine(db(), company(), card.value(s("SATICIKODU")).toDouble(),
                        card.value(s("SIRA")).toDouble());
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    // The card leaves the grid only after the database call succeeded. This also ends the life of
    // the reference card, so it must not be used below.
    cardModel_->removeRow(row);
}

void CrateSlipWindow::deleteAll() {
    const int row = cardGrid_->currentIndex().row();
    if (!confirmed())
        return;
    // The slip number comes from the current card. Without one it is 0, which deletes no stored
    // row, and startOver still clears all typed cards.
    const double number =
        row >= 0 && row < int(cards_.size()) ? cards_[std::size_t(row)].value(s("SATICIKODU")).toDouble() : 0;
    try {
        deleteCrateSlip(db(), company(), number);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    startOver();
}

}  // namespace

// Must run before the form is asked for by its class name; each request then builds a new window.
void registerCrateSlipWindow(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kCrateSlipClass),
                          [](session::FormContext& ctx) -> QWidget* { return new CrateSlipWindow(ctx); });
}

}  // namespace zitra::weighing
