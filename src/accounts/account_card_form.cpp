/*
 * Builds the card window of an account and moves its data between the fields and the database. The
 * constructor makes the fields and pages first, then the commands, keys and lookups, shows an
 * empty card and finally loads the account named in the request. Loading lays the stored row over
 * a new record's defaults and remembers in stored_ whether a row was found, which the save is
 * told. Saving and deleting leave the checks and the writing to other functions, show any refusal,
 * and empty the card on success. An event filter adds small corrections when certain fields gain
 * or lose the focus.
 */
#include "accounts/account_card_form.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include "accounts/account_card_parts.h"
#include "accounts/account_classes.h"
#include "accounts/account_ledger.h"
#include "accounts/account_save.h"
#include "attachments/attachment_archive.h"
#include "attachments/attachments_box.h"
#include "db/db_error.h"
#include "format/display_mask.h"
#include "format/number_text.h"
#include "session/delete_question.h"
#include "session/lookup_items.h"
#include "shell/pick_list_classes.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::accounts {

namespace {

// Serves both as the tab's caption and as the text showPage searches for, so the page is still
// found if the caption is changed here.
const QString kContactPage = QStringLiteral("İletişim Bilgileri");

bool isPersonnel(const QString& typeName) {
    // The comparison is case-sensitive and accepts just these two spellings; "Personel" does not
    // count.
    return typeName == QLatin1String("PERSONEL") || typeName == QLatin1String("personel");
}

}  // namespace

AccountCardForm::AccountCardForm(session::FormContext& ctx, const QVariantMap& request, QWidget* parent)
    : CardEditorForm(ctx, QStringLiteral("Cari Hesap  Kartı Tanımı"), parent) {
    setObjectName(QString::fromLatin1(kAccountCardClass));
    setRecordTable(QStringLiteral("firma"));
    setSavedRow({QStringLiteral("firma"), QStringLiteral("SIRKOD"), {QStringLiteral("FIRKOD")}});
    QWidget* header = buildHeader();
    attachments_ = new attachments::AttachmentsBox(
        ctx, QStringLiteral("CARIEVRAK"),
        [this] {
            // Read each time the box asks, not once at construction: the name changes with every
            // account loaded and while the user types.
            return attachments::AttachmentArchive::folderName({value(QStringLiteral("FIRMAADI")).toString()});
        },
        this);
    addresses_ = new AddressesPage(
        ctx,
        [this] {
            // Code and name are taken from the fields at the moment of the call, so the page works
            // with the account now on the card, even one not saved yet.
            return AddressesPage::Account{accountCodeNumber(codeField()->text()),
                                          value(QStringLiteral("FIRMAADI")).toString()};
        },
        this);
    auto* notes = new QTextEdit(this);
    bind(QStringLiteral("ACIKLAMA"), notes);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->addTab(contactPage(), kContactPage);
    pages_->addTab(tradePage(), QStringLiteral("Ticari / Banka Bilgiler"));
    pages_->addTab(parameterPage(), QStringLiteral("Parametre"));
    pages_->addTab(riskPage(), QStringLiteral("Risk Teminat Bilgileri"));
    pages_->addTab(guarantorPage(), QStringLiteral("Kefil Bilgileri"));
    pages_->addTab(addresses_, QStringLiteral("Sevkiyat Adresleri"));
    pages_->addTab(labourPage(), QStringLiteral("Çavuş Yevmiye"));
    pages_->addTab(notes, QStringLiteral("Açıklama Ve Notlar"));
    pages_->addTab(attachments_, QStringLiteral("Evrak Arşiv"));
    pages_->addTab(einvoicePage(), QStringLiteral("E Fatura / E Arşiv Bilgisi"));

    buildCommands();
    // The row is laid out once from this list. A command that needs a button in it has to be added
    // in buildCommands, before this line.
    const QList<QPushButton*> commandButtons = buttons();
    auto* buttonRow = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(buttonRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : commandButtons) rowLayout->addWidget(button);
    rowLayout->addStretch();
    ui::Column{header, pages_, buttonRow}.attachTo(this);

    // The steps from here on reach the fields by column name through fieldOf, so they have to come
    // after the header and the pages that make those fields.
    declareKeys();
    for (const char* column : {"FIRMAADI", "YETKILI", "HESAPTURU", "DURUMU"})
        fieldOf(QString::fromLatin1(column))->installEventFilter(this);
    // The choices get their items before startEmpty shows a record, because a choice box can
    // select only an item it already has.
    fillLookups();
    startEmpty();

    const QString mode = request.value(QStringLiteral("mode")).toString();
    const QString code = request.value(QStringLiteral("FIRKOD")).toString();
    if (!code.isEmpty()) {
        // The code is turned into a number and back, so it stands in the field in the same form as
        // a code picked from the list.
        codeField()->setText(codeText(accountCodeNumber(code)));
        // With mode "typed" the code is only put into the field and nothing is read. Any other
        // mode loads the account, and "view" locks header and pages afterwards, when the values
        // are already in place.
        if (mode != QLatin1String("typed"))
            loadTypedCode();
        if (mode == QLatin1String("view"))
            setViewOnly({header, pages_});
    }
}

AccountCardForm::~AccountCardForm() {
    // The fields go before the frame; their last focus-out must not reach this card.
    for (QObject* child : findChildren<QWidget*>()) child->removeEventFilter(this);
}

void AccountCardForm::buildCommands() {
    addStandardCommands();
    // Asked once while the card is built; both statement commands share the answer. A statement
    // form registered later does not change a card that is already open.
    const bool statementBuilt = ctx().forms().isRegistered(QString::fromLatin1(kStatementClass));
    addCommand(
        QStringLiteral("Ekstre"), QStringLiteral("Ekstre"), {}, [this] { openStatement(); }, true,
        statementBuilt);
    addCommand(
        QStringLiteral("Cari Listesi"), QStringLiteral("CariListesi"), {}, [this] { pickFromList(); }, true);
    // The standard commands already exist at this point, so they are found by object name and only
    // their text is changed. The names stay as they were for other code that looks them up.
    for (QAction* action : actions()) {
        if (action->objectName() == QLatin1String("SilAction"))
            action->setText(QStringLiteral("Kayıt Sil"));
        if (action->objectName() == QLatin1String("CikisAction"))
            action->setText(QStringLiteral("Çıkış"));
    }
    for (QPushButton* button : buttons()) {
        if (button->objectName() == QLatin1String("Cikis"))
            button->setText(QStringLiteral("Çıkış Esc"));
    }
    addCommand(
        QStringLiteral("Cari Hesap Ekstresi"), QStringLiteral("CariHesapEkstresi"), {},
        [this] { openStatement(); }, false, statementBuilt);
}

void AccountCardForm::declareKeys() {
    const auto f = [this](const char* column) { return fieldOf(QString::fromLatin1(column)); };
    const auto forward = [this](const QList<QWidget*>& chain, bool arrows) {
        // For a chain A, B, C this sets Enter from A to B and from B to C, and with arrows also
        // Down along the same way and Up back from C to B and B to A. The first field gets no Up
        // step and the last no Enter or Down step; those links are declared one by one around the
        // chains. A chain with fewer than two fields adds nothing.
        for (int i = 0; i + 1 < chain.size(); ++i) {
            addFocusStep(chain[i], Qt::Key_Return, chain[i + 1]);
            if (arrows) {
                addFocusStep(chain[i], Qt::Key_Down, chain[i + 1]);
                addFocusStep(chain[i + 1], Qt::Key_Up, chain[i]);
            }
        }
    };
    addFocusStep(f("HESAPTURU"), Qt::Key_Return, f("FIRMAADI"));
    addFocusStep(f("FIRMAADI"), Qt::Key_Return, f("ADRES1"));
    addFocusStep(f("ACILISTARIHI"), Qt::Key_Return, f("FIRMAADI"));
    addFocusStep(f("CIKISTARIHI"), Qt::Key_Return, f("FIRMAADI"));
    // CEKBAKIYE is visible for personnel accounts only, so it is hooked in between FIRMAADI and
    // ADRES1 by its own steps, while the normal path goes past it.
    addFocusStep(f("CEKBAKIYE"), Qt::Key_Up, f("FIRMAADI"));
    addFocusStep(f("CEKBAKIYE"), Qt::Key_Down, f("ADRES1"));
    addFocusStep(f("CEKBAKIYE"), Qt::Key_Return, f("ADRES1"));
    forward({f("ADRES1"), f("SEMT"), f("ILCE"), f("SEHIR"), f("ULKE"), f("POSTAKODU"), f("YETKILI"),
             f("TELEFON1"), f("FAX"), f("TELEFON2")},
            true);
    addFocusStep(f("ADRES1"), Qt::Key_Up, f("FIRMAADI"));
    // The subscription choice uses its arrows for its own items: it moves on Enter only.
    addFocusStep(f("TELEFON2"), Qt::Key_Return, f("ABONESTATU"));
    addFocusStep(f("TELEFON2"), Qt::Key_Down, f("ABONESTATU"));
    addFocusStep(f("ABONESTATU"), Qt::Key_Return, f("MAGAZAKARTI"));
    forward({f("MAGAZAKARTI"), f("WEB"), f("EMAIL"), f("VDAIRE"), f("VNO"), f("ISKONTO"), f("VADESURESI"),
             f("FAIZORANI"), f("BANKAADI1")},
            true);
    addFocusStep(f("MAGAZAKARTI"), Qt::Key_Up, f("TELEFON2"));
    forward({f("MERKEZHESAP"), f("SATIS"), f("SATICIKODU"), f("SATICIDOLASIMPLANI"), f("FGRUP"),
             f("FIRMAALTGRUP"), f("FIRMAALTGRUP1"), f("FIRMAALTGRUP2"), f("YERLESIM")},
            false);
    addFocusStep(f("MUTABAKATTIPI"), Qt::Key_Return, f("SIPARISGUNU"));
    addFocusStep(f("TEMINATBANKA"), Qt::Key_Return, f("TEMINATBASLANGICTARIHI"));
    addFocusStep(f("TEMINATBANKA"), Qt::Key_Down, f("TEMINATBASLANGICTARIHI"));
    addFocusStep(f("TEMINATBASLANGICTARIHI"), Qt::Key_Return, f("TEMINATBITISTARIHI"));

    colourOnFocus({codeField(), f("FIRMAADI"), f("ADRES1"), f("SEMT"), f("ILCE"), f("POSTAKODU"),
                   f("YETKILI"), f("TELEFON1"), f("FAX"), f("TELEFON2"), f("MAGAZAKARTI"), f("WEB"),
                   f("EMAIL"), f("VDAIRE"), f("VNO"), f("ISKONTO"), f("VADESURESI"), f("FAIZORANI"),
                   f("TEMINATBANKA")});
    requireCodeFirst({f("HESAPTURU"), f("DURUMU"), f("MERKEZHESAP"), f("SATIS"), f("SATICIKODU"),
                      f("SATICIDOLASIMPLANI"), f("FGRUP"), f("FIRMAALTGRUP"), f("FIRMAALTGRUP2"),
                      f("YERLESIM"), f("MUTABAKATTIPI"), f("SIPARISGUNU")},
                     {f("ACILISTARIHI")});
}

QString AccountCardForm::proposedCode() {
    return codeText(proposedAccountCode(*ctx().database(), ctx().sirketBilgileri().SIRKOD));
}

// Used for the first display and after a successful save or delete. It touches only the window and
// reads no account, so unsaved input is lost but nothing stored changes.
void AccountCardForm::startEmpty() {
    stored_ = false;
    resetCard(newAccountRecord(ctx().sirketBilgileri().PARA));
    showPage(kContactPage);
    enableCodeFirstFields();
    attachments_->setEntries({});
    addresses_->setRows({});
    showSalaryField();
    // Hidden whatever showSalaryField has just decided: on an empty card the salary field appears
    // only after the type field is left with a personnel type or such an account is loaded.
    fieldOf(QStringLiteral("CEKBAKIYE"))->setVisible(false);
    salaryLabel_->setVisible(false);
    // A default balance is passed in, since without an account there is no ledger to read.
    showBalance(LedgerBalance{});
    codeField()->setFocus();
}

// Works for unknown codes too: the record then keeps the defaults, stored_ becomes false and the
// user goes on typing a new account under that code. The code field must already hold the same
// code, because the head offices and the balance take the account from the field and not from the
// argument.
void AccountCardForm::loadCode(const QString& code) {
    db::Database& db = *ctx().database();
    const QString company = ctx().sirketBilgileri().SIRKOD;
    const double number = accountCodeNumber(code);
    try {
        AccountRecord record = newAccountRecord(ctx().sirketBilgileri().PARA);
        const auto found = readAccount(db, company, number);
        if (found) {
            // Stored values replace the defaults column by column. A column the stored row does
            // not have keeps its default.
            for (auto it = found->constBegin(); it != found->constEnd(); ++it)
                record.insert(it.key(), it.value());
        }
        stored_ = found.has_value();
        // Has to come before showRecord: the choice needs the item of the stored head office
        // before that value can be selected in it.
        fillHeadOffices(record.value(QStringLiteral("MERKEZHESAP")));
        showRecord(record);
        attachments_->setEntries(
            attachments::splitAttachments(record.value(QStringLiteral("DOSYALAR")).toString()));
        addresses_->setRows(readAddresses(db, company, number));
        enableCodeFirstFields();
        showBalance();
    } catch (const db::DbError& error) {
        // The calls above let database errors through, so this one place reports them and the
        // focus stays where it was.
        ctx().prompter().error(error.message());
        return;
    }
    showSalaryField();
    focusColumn(QStringLiteral("HESAPTURU"));
}

namespace {

// The accounts a card can name as its head office: the active ones but itself, with `more` narrowing them.
session::ChoiceItems headOfficeItems(db::Database& db, const QString& company, double own,
                                     const QString& more = {}, const QVariantList& moreParams = {}) {
    // `more` is pasted into the statement as text, so it must be fixed SQL with a question mark
    // for each value. Its values are bound after company and own code, in the order of the marks.
    session::ChoiceItems items;
    for (const QVariantMap& row :
         db.rows(QStringLiteral("SELECT FIRKOD, FIRMAADI FROM firma WHERE SIRKOD = ? AND DURUMU = 'Aktif' "
                                "AND FIRKOD <> ?") +
                     more + QStringLiteral(" ORDER BY FIRMAADI"),
                 QVariantList{company, own} + moreParams))
        items.emplace_back(row.value(QStringLiteral("FIRKOD")),
                           row.value(QStringLiteral("FIRMAADI")).toString());
    return items;
}

}  // namespace

void AccountCardForm::fillHeadOffices(const QVariant& chosen) {
    // Only the chosen office is read here, which spares loading all active accounts each time a
    // card is shown. Marking the choice unread leaves the full list to readHeadOffices.
    headOffices_->setUnread();
    session::ChoiceItems items;
    // An empty value converts to 0, which stands for no head office; then no query is made and the
    // choice gets no items.
    if (const double code = chosen.toDouble(); code != 0)
        items = headOfficeItems(*ctx().database(), ctx().sirketBilgileri().SIRKOD,
                                accountCodeNumber(codeField()->text()), QStringLiteral(" AND FIRKOD = ?"),
                                {code});
    fillChoice(QStringLiteral("MERKEZHESAP"), items);
}

void AccountCardForm::readHeadOffices() {
    fillChoice(QStringLiteral("MERKEZHESAP"),
               headOfficeItems(*ctx().database(), ctx().sirketBilgileri().SIRKOD,
                               accountCodeNumber(codeField()->text())));
}

void AccountCardForm::showBalance() {
    // Takes the account from the code field and lets a database error pass to the caller; loadCode
    // reports it.
    showBalance(ledgerBalance(*ctx().database(), ctx().sirketBilgileri().SIRKOD,
                              accountCodeNumber(codeField()->text())));
}

// An empty card shows a balance of 0 as a loaded one does ("0,00").
void AccountCardForm::showBalance(const LedgerBalance& balance) {
    balance_->setText(format::formatMask(balance.shownAmount(), QStringLiteral("###,##0.#0")));
    balanceSide_->setText(balance.side());
}

void AccountCardForm::showSalaryField() {
    const bool personnel =
        isPersonnel(static_cast<QComboBox*>(fieldOf(QStringLiteral("HESAPTURU")))->currentText());
    fieldOf(QStringLiteral("CEKBAKIYE"))->setVisible(personnel);
    salaryLabel_->setVisible(personnel);
}

void AccountCardForm::showPage(const QString& title) {
    // Pages are found by caption and not by index, because a refused save names its page the same
    // way. A title that no tab has leaves the current page open.
    for (int i = 0; i < pages_->count(); ++i) {
        if (pages_->tabText(i) == title)
            pages_->setCurrentIndex(i);
    }
}

void AccountCardForm::saveCard() {
    showPage(kContactPage);
    // The entry is filled by position, so its values must stay in the order of the struct's
    // members. The mark passed last belongs to this save; takeStoredRow relies on it to find the
    // addresses the save inserted.
    AccountCardEntry entry{codeField()->text(),
                           record(),
                           static_cast<QComboBox*>(fieldOf(QStringLiteral("HESAPTURU")))->currentText(),
                           attachments_->entries(),
                           addresses_->rows(),
                           stored_,
                           saveMark()};
    const SaveScope scope{ctx().sirketBilgileri().SIRKOD, ctx().sirketBilgileri().PARA,
                          ctx().clock().today()};
    try {
        if (const auto refusal = saveAccountCard(*ctx().database(), scope, entry)) {
            ctx().prompter().information(refusal->message);
            // The columns named by the refusal are set to 0 before the focus moves, so the user
            // arrives at a field that is ready for new input.
            for (const QString& cleared : refusal->clearedColumns) setValue(cleared, 0.0);
            if (!refusal->page.isEmpty())
                showPage(refusal->page);
            QWidget* field =
                refusal->focusColumn == QLatin1String("KODU") ? codeField() : fieldOf(refusal->focusColumn);
            if (field) {
                // Qt gives no focus to a disabled widget, so the field is enabled first.
                field->setEnabled(true);
                field->setFocus();
            }
            return;
        }
    } catch (const db::DbError& error) {
        // The card stays as typed after a failure, so the user can try again. The error goes
        // through tellSaveFailure and not straight to the prompter, since a failed save may need
        // more than its message.
        tellSaveFailure(error);
        return;
    }
    startEmpty();
}

void AccountCardForm::takeStoredRow(const QVariantMap& key) {
    // The base class goes first, because loadedChangeCounter() is read after it and is used below
    // as the mark of the save that was found stored.
    CardEditorForm::takeStoredRow(key);
    // The next save is thereby told that the account is on file, although this card never loaded
    // it.
    stored_ = true;
    // The addresses that save inserted are this card's rows now: saved again, they are written over.
    adoptAddressesSavedWith(*ctx().database(), ctx().sirketBilgileri().SIRKOD,
                            key.value(QStringLiteral("FIRKOD")).toDouble(),
                            loadedChangeCounter().toLongLong(), addresses_->rows());
}

void AccountCardForm::deleteCard() {
    const QString role = ctx().sirketBilgileri().YETKI;
    // The checks run from the cheapest to the most costly: the user's right, then the code, then a
    // query for use, and only then the question to the user.
    if (!session::mayDeleteRecords(role)) {
        ctx().prompter().information(QStringLiteral("Kayıt Silme Yetkiniz Yok"));
        return;
    }
    showPage(kContactPage);
    if (codeField()->text().trimmed().isEmpty()) {
        ctx().prompter().information(QStringLiteral("Ekranda Silinecek Bilgi Yok"));
        codeField()->setFocus();
        return;
    }
    db::Database& db = *ctx().database();
    const QString company = ctx().sirketBilgileri().SIRKOD;
    const double code = accountCodeNumber(codeField()->text());
    try {
        // Asked before the confirmation, so nobody has to confirm deleting an account that cannot
        // go.
        if (accountInUse(db, company, code)) {
            ctx().prompter().information(accountInUseMessage());
            return;
        }
        if (!session::confirmDelete(ctx().prompter()))
            return;
        // The counter from loading goes along with the delete, and the delete may still refuse by
        // itself. The card is then left as it is, with the reason shown.
        if (const auto refusal = deleteAccount(db, company, code, loadedChangeCounter())) {
            ctx().prompter().information(refusal->message);
            return;
        }
    } catch (const db::DbError& error) {
        ctx().prompter().error(error.message());
        return;
    }
    startEmpty();
}

void AccountCardForm::openStatement() {
    // Both statement commands end here, so the test for an empty code covers each of them. The
    // code is handed over as a number, the name as it stands on the card.
    if (codeField()->text().trimmed().isEmpty()) {
        ctx().prompter().information(QStringLiteral("Cari Hesap Seçmelisiniz"));
        codeField()->setFocus();
        return;
    }
    ctx().forms().open(
        QString::fromLatin1(kStatementClass),
        std::any(QVariantMap{{QStringLiteral("FIRKOD"), accountCodeNumber(codeField()->text())},
                             {QStringLiteral("FIRMAADI"), value(QStringLiteral("FIRMAADI"))}}));
}

void AccountCardForm::pickFromList() {
    attachments_->setEntries({});
    if (const auto row = ctx().pickers().pick(QString::fromLatin1(shell::kAccountPickListClass), {})) {
        // A picked account takes the same way as a typed code: the field is filled first and the
        // loading starts from it.
        codeField()->setText(codeText(row->value(QStringLiteral("FIRKOD")).toDouble()));
        loadTypedCode();
    } else {
        addresses_->setRows(readAddresses(*ctx().database(), ctx().sirketBilgileri().SIRKOD,
                                          accountCodeNumber(codeField()->text())));
    }
    codeField()->setFocus();
}

// The try block spans the whole function because the body can query the database, and Qt does not
// support exceptions leaving an event handler.
bool AccountCardForm::eventFilter(QObject* watched, QEvent* event) try {
    if (event->type() == QEvent::FocusOut) {
        // Works only while the object name of a watched field equals its column name; the
        // constructor puts the filter on four such fields.
        const QString column = watched->objectName();
        if (column == QLatin1String("FIRMAADI") || column == QLatin1String("YETKILI")) {
            // Done when the field is left and not at each key, so the cursor does not jump while
            // the user types.
            setValue(column, raiseLatinLetters(value(column).toString()));
        } else if (column == QLatin1String("HESAPTURU")) {
            showSalaryField();
        } else if (column == QLatin1String("DURUMU") && value(column).toString().isEmpty()) {
            // A blank status falls back to "Aktif". headOfficeItems looks for exactly that text,
            // so an account stored with a blank one would not be offered as a head office.
            setValue(column, QStringLiteral("Aktif"));
        }
    }
    // The box takes the focus back when its own list closes: the item clicked there is being chosen from the
    // items the list showed, and a refill then would take the choice away.
    if (event->type() == QEvent::FocusIn && watched->objectName() == QLatin1String("HESAPTURU") &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
        !codeField()->text().isEmpty()) {
        // Types added meanwhile in their own window are offered at once.
        if (ctx().lookups())
            ctx().lookups()->reopen(QStringLiteral("HESAPTURUT"));
        // Comes after the reopen, so that the list is filled from freshly read types and not from
        // those read earlier.
        fillAccountTypes();
    }
    // Watched events go on to the base class after the corrections, so its own handling of them
    // still takes place.
    return CardEditorForm::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

void registerAccountCard(session::FormRegistry& registry) {
    registry.registerForm<QVariantMap>(QString::fromLatin1(kAccountCardClass),
                                       [](session::FormContext& ctx, const QVariantMap* map) {
                                           // A form opened without a request gets an empty map,
                                           // finds no FIRKOD in it and so shows the empty card.
                                           return new AccountCardForm(ctx, session::orEmpty(map));
                                       });
}

}  // namespace zitra::accounts
