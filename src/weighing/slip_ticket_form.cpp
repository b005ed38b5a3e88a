/*
 * Opens one fruit slip as a ticket, lets it be corrected and priced, and approves it, withdraws
 * its approval or prints it. The constructor builds the fields and then loads the slip: `loaded_`
 * keeps the stored row, while the edits live in the record of the base form. Both commands end in
 * write(), which hands the stored row and the edited record on together and closes the window on
 * success. `computedFrom_` ties load, the Enter in the price and the approval together, telling
 * whether the shown figures still fit their inputs. `saves_` remembers a write whose commit went
 * unanswered, which is settled before the next write or the close.
 */
#include "weighing/slip_ticket_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "card_form/card_editor_form.h"
#include "card_form/number_keys.h"
#include "db/change_counter.h"
#include "db/commit_in_doubt.h"
#include "db/db_error.h"
#include "db/one_row_save.h"
#include "db/row_values.h"
#include "db/stored_columns.h"
#include "report/handed_templates.h"
#include "report_form/rows_dataset.h"
#include "session/lookup_items.h"
#include "session/open_requests.h"
#include "session/save_read_back.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "weighing/slip_approval.h"
#include "weighing/slip_lists_refresh.h"
#include "weighing/slip_recalc.h"

namespace zitra::weighing {

namespace {

using card_form::FieldKind;
using text::s;

// The ticket the window prints: the slip under the name this program's copy reads and the gate's, and its
// crate lines.
const QString kTicketFile = s("WRAPOR\\Kantarcikis.fr3");
const QString kTicketSlip = s("frxDBDataset11");
const QString kGateTicketSlip = s("frxDBDataset1");
const QString kTicketCrates = s("kasalar");
const QString kCrateTable = s("kasagiriscikis");

class SlipTicketForm : public card_form::CardEditorForm, public report::HandsTemplates {
  public:
    SlipTicketForm(session::FormContext& ctx, const session::UGFatura_& request);

    // The same slip fields are handed out under both slip names, so a template written against
    // either finds them.
    std::vector<report::TemplateHanding> handedTemplates() const override {
        const QStringList slip = printedFields();
        return {{kTicketFile,
                 {{kTicketSlip, slip},
                  {kGateTicketSlip, slip},
                  {kTicketCrates, db::storedColumns(*ctx().database(), kCrateTable)}}}};
    }

  protected:
    // The card hooks of the base form do nothing here: a slip is neither numbered, saved nor
    // deleted through them. The window changes a slip through write() alone.
    QString proposedCode() override { return {}; }
    void loadCode(const QString&) override {}
    void saveCard() override {}
    void deleteCard() override {}
    void startEmpty() override { showRecord({}); }

  private:
    QLineEdit* field(const char* column, FieldKind kind = FieldKind::Text, bool readOnly = false);
    void load(double entryCode);
    // True approves the slip, false withdraws the approval; both store the edits on the way.
    void write(bool approve);
    void settleUnansweredWrite();
    void closeEvent(QCloseEvent* event) override;
    void enterPrice();
    void foremanByCode();
    void pickRegion();
    void pickForeman();
    void pickContract();
    // The slip as its ticket prints it: every stored column of the slip and every field the window shows,
    // the barrel column under the template's name for it.
    QStringList printedFields() const;
    std::shared_ptr<report_form::RowsDataset> printedSlip() const;
    // The slip's crate lines as the ticket's template reads them ("kasalar"), every stored column.
    std::vector<std::pair<QString, std::shared_ptr<const report::ReportDataset>>> crateLinesOfSlip();
    void picksOn(const QList<QWidget*>& fields, void (SlipTicketForm::*pick)(), bool doubleClick);

    QVariantMap loaded_;  // the stored row as read; empty when no slip was found
    // The gross, tare, waste rate and price the shown net and amount were computed from (as loaded, or at
    // the last Enter in the price).
    QList<double> computedFrom_;
    // A write whose commit went unanswered: read back before the next write or the close.
    db::OneRowSave saves_;
};

// What a slip's net, waste and amount are computed from.
QList<double> recalcInputs(const QVariantMap& slip) {
    // The order is fixed, as two such lists are compared element by element. NET, FIREKG, FIRESIZ
    // and TUTAR are left out on purpose of the comparison: a figure typed over by hand changes no
    // input, so an approval takes it as typed.
    QList<double> inputs;
    for (const char* column : {"BURUT", "DARA", "FIREORANI", "FIYAT"}) inputs << db::number(slip, column);
    return inputs;
}

// Date and time fields come ready from the base form; the others are created and bound to their
// column here. The object name equals the column name in each case.
QLineEdit* SlipTicketForm::field(const char* column, FieldKind kind, bool readOnly) {
    const QString name = QString::fromLatin1(column);
    QLineEdit* edit = nullptr;
    if (kind == FieldKind::Date) {
        edit = dateField(name);
    } else if (kind == FieldKind::Time) {
        edit = timeField(name);
    } else {
        edit = new QLineEdit(this);
        bind(name, edit, kind);
        if (kind == FieldKind::Number)
            card_form::installNumberKeys(edit, ctx().prompter());
    }
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    return edit;
}

// Double-click and F11 in the fields open the pick list (F11 on release: the list's own Enter must not reach
// the field).
void SlipTicketForm::picksOn(const QList<QWidget*>& fields, void (SlipTicketForm::*pick)(),
                             bool doubleClick) {
    // Double-click is attached to line edits only; another kind of widget in the list still gets
    // F11.
    for (QWidget* widget : fields) {
        ui::onKey(widget, Qt::Key_F11, [this, pick] { (this->*pick)(); });
        if (doubleClick)
            if (auto* edit = qobject_cast<QLineEdit*>(widget))
                ui::onDoubleClick(edit, [this, pick] { (this->*pick)(); });
    }
}

SlipTicketForm::SlipTicketForm(session::FormContext& ctx, const session::UGFatura_& request)
    : CardEditorForm(ctx, s("KANTAR FİŞİ (GİRİŞ FİŞİ)")) {
    setObjectName(QString::fromLatin1(kSlipTicketClass));
    // The window deletes itself once closed, so nobody may keep a pointer to it beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setRecordTable(s("kantargiris"));
    numberedWithoutCode();

    QLineEdit* entry = field("GIRISKODU", FieldKind::Number, true);
    QLineEdit* entryDate = field("GIRISTARIHI", FieldKind::Date, true);
    QLineEdit* entryTime = field("GIRISSAATI", FieldKind::Time, true);
    QLineEdit* exitDate = field("CIKISTARIHI", FieldKind::Date, true);
    QLineEdit* exitTime = field("CIKISSAATI", FieldKind::Time, true);
    QLineEdit* noteDate = field("IRSALIYETARIHI", FieldKind::Date, true);
    QLineEdit* note = field("IRSALIYENO", FieldKind::Text, true);
    QLineEdit* plate = field("PLAKA");
    QLineEdit* driver = field("ADISOYADI");
    QLineEdit* phone = field("TELEFON");
    QLineEdit* region = field("BOLGEKODU", FieldKind::Number);
    QLineEdit* regionName = field("BOLGEADI", FieldKind::Text, true);
    QLineEdit* foreman = field("CAVUSKODU", FieldKind::Number);
    QLineEdit* foremanName = field("CAVUSADI", FieldKind::Text, true);
    QLineEdit* producer = field("FIRKOD", FieldKind::Number);
    QLineEdit* producerName = field("FIRMAADI");
    QLineEdit* fruit = field("MALKODU");
    QLineEdit* fruitName = field("MALADI");
    QLineEdit* contract = field("SOZLESMENO", FieldKind::Number, true);
    QLineEdit* contractName = field("SOZLESMEADI", FieldKind::Text, true);
    auto* remark = new QTextEdit(this);
    remark->setObjectName(s("ACIKLAMA"));
    remark->setAcceptRichText(false);
    bind(s("ACIKLAMA"), remark);
    QLineEdit* pallets = field("ADET", FieldKind::Number);
    QLineEdit* crates = field("KASAMIKTARI", FieldKind::Number);
    QComboBox* group = bindChoice(s("TGKODU"), 0.0);
    group->setObjectName(s("TGKODU"));
    QLineEdit* gross = field("BURUT", FieldKind::Number);
    QLineEdit* tare = field("DARA", FieldKind::Number);
    QLineEdit* net = field("NET", FieldKind::Number);
    QLineEdit* rate = field("FIREORANI", FieldKind::Number);
    QLineEdit* waste = field("FIREKG", FieldKind::Number);
    QLineEdit* clean = field("FIRESIZ", FieldKind::Number);
    QLineEdit* price = field("FIYAT", FieldKind::Number);
    setDisplayMask(s("FIYAT"), s("###,##0.##0"));
    QLineEdit* amount = field("TUTAR", FieldKind::Number);
    setDisplayMask(s("TUTAR"), s("###,##0.#0"));
    typeInUpperCase({plate, driver, phone});
    // This is the path Enter and the arrow keys take. The read-only fields are left out, except
    // the contract number, which is a stop because its pick list opens from there. The remark is
    // left out too, so Enter can break lines in it.
    const QList<QWidget*> order{plate, driver,    phone,    region,  foreman, producer, producerName,
                                fruit, fruitName, contract, pallets, crates,  group,    gross,
                                tare,  net,       rate,     waste,   clean,   price,    amount};
    colourOnFocus(order);
    ui::chainFields(order, ui::ChainKeys::EnterDownUp);
    // The figures are recalculated on Enter, not on leaving the field. A price typed and left by
    // mouse keeps the old amount on screen until write() notices the changed input at approval.
    ui::onEnter(price, [this] { enterPrice(); });
    ui::onEnter(foreman, [this] { foremanByCode(); });
    picksOn({region}, &SlipTicketForm::pickRegion, true);
    picksOn({regionName}, &SlipTicketForm::pickRegion, false);
    picksOn({foreman, foremanName}, &SlipTicketForm::pickForeman, true);
    picksOn({contract}, &SlipTicketForm::pickContract, true);
    auto* regionButton = new QPushButton(s("...."), this);
    regionButton->setObjectName(s("dxButton58"));
    ui::connect(regionButton, &QPushButton::clicked, this, [this] { pickRegion(); });
    auto* foremanButton = new QPushButton(s("...."), this);
    foremanButton->setObjectName(s("dxButton2"));
    ui::connect(foremanButton, &QPushButton::clicked, this, [this] { pickForeman(); });
    auto* contractButton = new QPushButton(s("...."), this);
    contractButton->setObjectName(s("dxButton6"));
    ui::connect(contractButton, &QPushButton::clicked, this, [this] { pickContract(); });

    addCommand(
        s("Kantar Onay"), s("KantarOnay"), {}, [this] { write(true); }, true);
    addCommand(
        s("Onay İptal"), s("OnayIptal"), {}, [this] { write(false); }, true);
    // The datasets are passed as functions, so they are built when the ticket is printed and not
    // here. The slip is then taken from the fields as they stand, with edits not yet stored, while
    // its crate lines are read from the database.
    addPrintCommands(s("Yazdır"), {kTicketFile,
                                   kTicketSlip,
                                   [this] { return printedSlip(); },
                                   {},
                                   {kGateTicketSlip},
                                   [this] { return crateLinesOfSlip(); }});
    // No key is passed to addPrintCommands, so the print action is looked up by its object name to
    // get F8.
    for (QAction* action : actions())
        if (action->objectName() == QLatin1String("Yazdir"))
            action->setShortcut(Qt::Key_F8);
    addCommand(
        s("Çıkış [Esc]"), s("Cikis"), Qt::Key_Escape, [this] { close(); }, true);

    using namespace ui;
    // The buttons are placed by index, in the order the commands were added above: approve,
    // withdraw, print, exit. Adding a command in between shifts the later ones.
    const QList<QPushButton*> commands = buttons();
    Column{Form{s("Giriş Kodu"),
                entry,
                br,
                s("Giriş Tarihi"),
                entryDate,
                s("Giriş Saati"),
                entryTime,
                br,
                s("Çıkış Tarihi"),
                exitDate,
                s("Çıkış Saati"),
                exitTime,
                br,
                s("İrsaliye Tarihi"),
                noteDate,
                s("İrsaliye No"),
                note,
                br,
                s("Araç Plakası"),
                plate,
                br,
                s("Şoförün Adı"),
                driver,
                s("Şoförün Telefonu"),
                phone,
                br,
                s("Geldiği Bölge"),
                region,
                regionName,
                regionButton,
                br,
                s("Kesim Çavuşu"),
                foreman,
                foremanName,
                foremanButton,
                br,
                s("Cari Hesap (Müstahsil)"),
                producer,
                producerName,
                br,
                s("Malzeme/Stok Adı"),
                fruit,
                fruitName,
                br,
                s("Bahçe / Sözleşme No"),
                contract,
                contractName,
                contractButton,
                br,
                s("Açıklama"),
                remark,
                br,
                s("Palet Sayısı"),
                pallets,
                s("Kasa Miktarı"),
                crates,
                br,
                s("Ticari İs.Grubu"),
                group,
                br,
                s("Bürüt KG"),
                gross,
                s("Dara KG"),
                tare,
                s("Net KG"),
                net,
                br,
                s("Fire Oranı"),
                rate,
                s("Fire KG"),
                waste,
                s("Firesiz  Net"),
                clean,
                br,
                s("Fiyat"),
                price,
                s("Tutar"),
                amount},
           Row{commands.at(0), commands.at(1), commands.at(2), st, commands.at(3)}}
        .attachTo(this);
    // The groups are filled before the slip is loaded, so its TGKODU meets a complete list. A
    // failed load still leaves the window open, with no slip in it.
    fillChoice(s("TGKODU"), session::lookupItems(ctx, s("TGRUP"), s("KODU"), s("ADI")));
    load(request.FISNO);
    focusColumn(s("FIREORANI"));
}

// Stored columns come first, followed by record columns the table does not have. The renaming of
// the barrel column must match the one in printedSlip, otherwise the template's field finds no
// value in the row.
QStringList SlipTicketForm::printedFields() const {
    QStringList fields = db::storedColumns(*ctx().database(), s("kantargiris"));
    for (const QString& column : record().keys())
        if (!fields.contains(column))
            fields << column;
    for (QString& field : fields)
        if (field == QLatin1String("VARILCINSI_ADET"))
            field = s("VARILCINSI ADET");
    return fields;
}

std::shared_ptr<report_form::RowsDataset> SlipTicketForm::printedSlip() const {
    QVariantMap row = record();
    // take() removes the value under its stored name and hands it to the new one, so the row
    // carries it once.
    row.insert(s("VARILCINSI ADET"), row.take(s("VARILCINSI_ADET")));
    return std::make_shared<report_form::RowsDataset>(printedFields(), std::vector<QVariantMap>{row});
}

// Without a loaded slip the dataset has its fields but no rows, so the template still finds the
// names it asks for. The slip number comes from the stored row, not from the screen.
std::vector<std::pair<QString, std::shared_ptr<const report::ReportDataset>>>
SlipTicketForm::crateLinesOfSlip() {
    db::Database& db = *ctx().database();
    const QStringList fields = db::storedColumns(db, kCrateTable);
    std::vector<QVariantMap> lines;
    if (!loaded_.isEmpty())
        lines = db.rows(s("SELECT %1 FROM %2 WHERE SIRKOD = ? AND GIRISKODU = ? ORDER BY SIRA")
                            .arg(fields.join(s(", ")), kCrateTable),
                        {ctx().sirketBilgileri().SIRKOD, loaded_.value(s("GIRISKODU"))});
    return {{kTicketCrates, std::make_shared<report_form::RowsDataset>(fields, std::move(lines))}};
}

void SlipTicketForm::load(double entryCode) {
    // Cleared first, so that after an error or a missing slip the rest of the window sees that
    // nothing is loaded: no crate lines are read and no earlier write is settled.
    loaded_.clear();
    std::optional<QVariantMap> slip;
    try {
        slip = readFruitSlip(*ctx().database(), ctx().sirketBilgileri().SIRKOD, entryCode);
    } catch (const db::DbError& error) {
        ctx().prompter().error(error.message());
        return;
    }
    if (!slip) {
        ctx().prompter().information(s("Kayıt Yok.."));
        return;
    }
    loaded_ = *slip;
    showRecord(loaded_);
    // The inputs are taken from the record and not from the stored row, because write() compares
    // against the record too. Whatever a field does to a value on its way in and out is then the
    // same on both sides and does not pass for a change.
    computedFrom_ = recalcInputs(record());
}

void SlipTicketForm::write(bool approve) {
    const session::TSirketBilgileri& login = ctx().sirketBilgileri();
    TicketWrite result = TicketWrite::Missing;
    try {
        // This has to come before the stored row is used: if the earlier write landed, `loaded_`
        // is outdated by the window's own change, and the new write would be measured against the
        // wrong row.
        settleUnansweredWrite();
        // The edits are copied out of the fields, so a recalculation below alters what is stored
        // but not what is shown. If the write then fails, the screen still has the figures the
        // user saw. Example: a slip loaded with FIYAT 0 and given 12 without Enter differs in its
        // last input, so the approval computes the amount again. A withdrawal stores the figures
        // as shown.
        QVariantMap edited = record();
        // A slip approved with other weights or prices than its figures were computed from is computed
        // again, as the approvals list computes it, so the credit follows what is approved.
        if (approve && recalcInputs(edited) != computedFrom_)
            WeighbridgeSlipRecalc(edited);
        const Approver who{login.UserName, login.UserCode, ctx().clock().now()};
        // This is the key under which the written row can be found again to read its mark. The
        // number is the loaded one, so it does not depend on the field.
        const db::RowPlace place{s("kantargiris"),
                                 {{s("SIRKOD"), login.SIRKOD},
                                  {s("GIRISKODU"), db::number(loaded_, "GIRISKODU")},
                                  {s("FISTUR"), kFruitIntakeType}},
                                 {s("GIRISKODU")}};
        // The write may stand unanswered: the next one, or the close, reads its mark back first.
        result = saves_.run(place, {}, [&](qlonglong mark) {
            // The stored row goes along with the edited one as the state the window started from.
            // The mark given by `saves_` travels with the write, so it can be recognised later if
            // the commit gets no answer.
            return approve ? approveFruitSlip(*ctx().database(), loaded_, edited, who, mark)
                           : withdrawFruitSlip(*ctx().database(), loaded_, edited, who, mark);
        });
    } catch (const db::StaleWindow&) {
        // On a stale slip, as on a database error, the window stays open with the edits in it.
        ctx().prompter().warning(db::staleWindowMessage(), s("Dikkat"));
        return;
    } catch (const db::DbError& error) {
        ctx().prompter().error(error.message());
        return;
    }
    if (result == TicketWrite::Missing) {
        ctx().prompter().information(s("Kayıt Yok.."));
        return;
    }
    // From here on the write stands, so the other lists are told first. Emptying `loaded_` makes
    // settleUnansweredWrite return at once in the close that follows.
    refreshFlaggedSlipLists(ctx());
    showRecord({});
    loaded_.clear();
    close();
}

// A write whose commit went unanswered but landed is this window's own: the slip as it left it is what the
// window loaded, so what is shown is written over it, and the user is told it was stored.
void SlipTicketForm::settleUnansweredWrite() {
    // The empty check comes first, so without a slip nothing is read back. Errors from the reads
    // are left to the caller: write() gives up on them, closeEvent reports them and goes on
    // closing.
    if (loaded_.isEmpty() || !session::readBackSave(ctx().prompter(), *ctx().database(), saves_))
        return;
    // If the slip is gone by now, `loaded_` keeps its earlier content.
    if (const auto slip = readFruitSlip(*ctx().database(), ctx().sirketBilgileri().SIRKOD,
                                        db::number(loaded_, "GIRISKODU")))
        loaded_ = *slip;
}

// The handler is a function try block because Qt does not support exceptions leaving an event
// handler. A database error while settling is caught further in, so it is shown and the window can
// still close.
void SlipTicketForm::closeEvent(QCloseEvent* event) try {
    // Closed after a write whose commit went unanswered: the user is told whether it stands.
    try {
        settleUnansweredWrite();
    } catch (const db::DbError& error) {
        ctx().prompter().error(error.message());
    }
    CardEditorForm::closeEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

// The crate tare is left out here, unlike in the approval's recalculation. With BURUT 1000, DARA
// 200 and KASADARA 50 the net becomes 800, and approving right after keeps it, since the inputs
// match. If the gross is changed afterwards without another Enter in the price, the approval
// computes the net again with the 50 taken off.
void SlipTicketForm::enterPrice() {
    QVariantMap slip = record();
    ticketPriceRecalc(slip);
    for (const char* column : {"NET", "FIREKG", "FIRESIZ", "TUTAR"})
        setValue(QString::fromLatin1(column), slip.value(QString::fromLatin1(column)));
    // Set after the results are shown, it marks them as fitting the present inputs, so an approval
    // does not compute them again.
    computedFrom_ = recalcInputs(record());
}

// The foreman is looked up among the accounts. An unknown code leaves the name field and the focus
// as they are; a text that is no number is searched as 0.
void SlipTicketForm::foremanByCode() {
    const auto cards =
        ctx().database()->rows(s("SELECT FIRKOD, FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                               {ctx().sirketBilgileri().SIRKOD, value(s("CAVUSKODU")).toDouble()});
    if (cards.empty())
        return;
    setValue(s("CAVUSKODU"), cards.front().value(s("FIRKOD")));
    setValue(s("CAVUSADI"), cards.front().value(s("FIRMAADI")));
    focusColumn(s("CAVUSADI"));
}

// A list closed without a choice changes nothing. The region code is the row's IDNO, which goes
// into BOLGEKODU together with the name, so the two stay a pair.
void SlipTicketForm::pickRegion() {
    if (const auto row = ctx().pickers().pick(s("Tbolgesozlesme"), {})) {
        setValue(s("BOLGEKODU"), row->value(s("IDNO")));
        setValue(s("BOLGEADI"), row->value(s("BOLGEADI")));
    }
}

void SlipTicketForm::pickForeman() {
    if (const auto row = ctx().pickers().pick(s(shell::kAccountPickListClass), {})) {
        setValue(s("CAVUSKODU"), row->value(s("FIRKOD")));
        setValue(s("CAVUSADI"), row->value(s("FIRMAADI")));
    }
}

// Copies the contract's fruit, producer, waste rate and price into the ticket, without writing to
// the database. The fruit and producer are read from their own cards; if one is not on file its
// fields keep their values and the rest is still taken over.
void SlipTicketForm::pickContract() {
    const auto chosen = ctx().pickers().pick(s("Tsozlesmelistesi"), {});
    if (!chosen)
        return;
    db::Database& db = *ctx().database();
    const QString company = ctx().sirketBilgileri().SIRKOD;
    setValue(s("SOZLESMENO"), chosen->value(s("SOZLESMENO")));
    setValue(s("SOZLESMEADI"), chosen->value(s("SOZLESMEADI")));
    const auto stock =
        db.rows(s("SELECT KODU, ADI, GRUPKODU, GRUPKODU1, GRUPKODU2 FROM stok WHERE SIRKOD = ? "
                  "AND KODU = ? LIMIT 1"),
                {company, chosen->value(s("MALKODU")).toString()});
    if (!stock.empty()) {
        const QVariantMap& card = stock.front();
        setValue(s("MALKODU"), card.value(s("KODU")));
        setValue(s("MALADI"), card.value(s("ADI")));
        // The group codes have no field in this window, but they belong to the fruit and must
        // change with it.
        setValue(s("STOKGRUPKODU"), card.value(s("GRUPKODU")).toDouble());
        setValue(s("STOKGRUPKODU1"), card.value(s("GRUPKODU1")).toDouble());
        setValue(s("STOKGRUPKODU2"), card.value(s("GRUPKODU2")).toDouble());
    }
    const auto accounts = db.rows(s("SELECT FIRKOD, FIRMAADI, HESAPTURU, FGRUP, FIRMAALTGRUP, FIRMAALTGRUP1, "
                                    "FIRMAALTGRUP2 FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                                  {company, chosen->value(s("FIRKOD")).toDouble()});
    if (!accounts.empty()) {
        const QVariantMap& card = accounts.front();
        setValue(s("FIRKOD"), card.value(s("FIRKOD")));
        setValue(s("FIRMAADI"), card.value(s("FIRMAADI")));
        // Some names differ between the card and the slip: FGRUP goes to FIRMAGRUP, and
        // FIRMAALTGRUP1 and FIRMAALTGRUP2 to the matching FIRMAALTGRUPKODU columns.
        setValue(s("HESAPTURU"), card.value(s("HESAPTURU")).toDouble());
        setValue(s("FIRMAGRUP"), card.value(s("FGRUP")).toDouble());
        setValue(s("FIRMAALTGRUP"), card.value(s("FIRMAALTGRUP")).toDouble());
        setValue(s("FIRMAALTGRUPKODU1"), card.value(s("FIRMAALTGRUP1")).toDouble());
        setValue(s("FIRMAALTGRUPKODU2"), card.value(s("FIRMAALTGRUP2")).toDouble());
    }
    // `computedFrom_` is deliberately not renewed here, so a new rate or price counts as a changed
    // input and an approval recalculates even without Enter in the price. Until then the amount
    // rests on the old waste: with FIRESIZ 900 and a contract price of 12, TUTAR shows 10800
    // whatever the new rate is.
    setValue(s("FIREORANI"), chosen->value(s("FIREORANI")).toDouble());
    setValue(s("FIYAT"), chosen->value(s("FIYAT")).toDouble());
    // The waste is not recalculated for the new rate until the price is entered.
    setValue(s("TUTAR"), value(s("FIYAT")).toDouble() * value(s("FIRESIZ")).toDouble());
    focusColumn(s("SOZLESMENO"));
}

}  // namespace

// The request's FISNO is the number of the slip to open. A form opened without a request gets an
// empty one in its place, so the constructor can read it without a null check.
void registerSlipTicketForm(session::FormRegistry& registry) {
    registry.registerForm<session::UGFatura_>(
        QString::fromLatin1(kSlipTicketClass),
        [](session::FormContext& ctx, const session::UGFatura_* slip) -> QWidget* {
            return new SlipTicketForm(ctx, session::orEmpty(slip));
        });
}

}  // namespace zitra::weighing
