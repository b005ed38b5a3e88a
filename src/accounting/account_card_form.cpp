/*
 * Shows one account of the chart on a three-tab card and creates, changes or deletes it through
 * the account store. The request's mode decides how the card opens: with a code begun for typing,
 * or with a stored account loaded. Bound fields live in the base form's record, while the
 * statement ticks, balances and linked account names are drawn from it separately and must be
 * refreshed after each load or reset. The stored_ flag ties the steps together: it decides how
 * ticks are shown, whether a save passes a change counter and whether a delete may run. The static
 * tables at the top drive both the building of the pages and the reading back of their values, so
 * their order matters.
 */
#include "accounting/account_card_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "accounting/account_card_store.h"
#include "accounting/chart_pick_lists.h"
#include "accounting/chart_view.h"
#include "card_form/card_editor_form.h"
#include "code_forms/code_form_parts.h"
#include "db/db_error.h"
#include "format/number_text.h"
#include "session/form_registry.h"
#include "shell/exchange_rate_store.h"
#include "text/source_text.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"

namespace zitra::accounting {

using text::s;

namespace {

// One drop-down of the second tab. The column stores the chosen entry's position counted from 1,
// and 0 stands for the "?" entry that linksPage() puts first.
struct Setting {
    const char* column;
    // The object name given to the box; linksPage() finds "ComboBox5" by it to connect the
    // inflation choice.
    const char* widget;
    const char* caption;
    // The order is part of the stored data: putting a new entry anywhere but at the end would
    // change the meaning of accounts already saved.
    std::vector<const char*> entries;
};

// Built on first use and kept, so startEmpty() and linksPage() walk the same list.
const std::vector<Setting>& settings() {
    static const std::vector<Setting> list{
        {"HesapTuru", "ComboBox1", "Hesap Türü", {"Borç", "Alacak", "Borç ve Alacak"}},
        {"DagitimdaMasrafMerkeziKontrolu",
         "ComboBox2",
         "Dağıtımda Masraf Merkezi Kontrolü",
         {"İşleme Devam Edilecek", "Kullanıcı Uyarılacak", "İşlem Durdurulacak"}},
        {"DagitimdaProjeKontrolu",
         "ComboBox3",
         "Dağıtımda Proje Kontrolü",
         {"İşleme Devam Edilecek", "Kullanıcı Uyarılacak", "İşlem Durdurulacak"}},
        {"MiktarGirisleri", "ComboBox4", "Miktar Girişleri", {"Kontrol Yapılmayacak", "Kontrol Yapılacak"}},
        {"EnflasyonDisi", "ComboBox5", "Enflasyon Dışı", {"Hayır", "Evet"}},
    };
    return list;
}

struct Statement {
    const char* column;
    const char* caption;
};

// The position here is also the row in ticks_: showExtras() and saveCard() go from row number to
// column through this table, so the list must be filled in this order and not sorted.
constexpr Statement kStatements[] = {
    {"BilancoTablosu", "Bilanço Tablosu"},
    {"KarZararTablosu", "Kar/Zarar Tabosu"},
    {"SatislarinMaliyetiTablosu", "Satışların Maliyeti Tabosu"},
    {"FonAkisTablosu", "Fon Akış Tabosu"},
    {"NakitAkisTablosu", "Nakit Akış Tabosu"},
    {"KarDagitimTablosu", "Kar Dağıtım Tabosu"},
    {"KdvBeyannamesi1", "KDV Beyannamesi"},
    {"MuhtasarBeyanname", "Muhtasar Beyannamesi"},
    {"KdvBeyannamesi2", "KDV Beyannamesi #2"},
    {"GeciciVergiBeyannamesi", "Geçici Vergi Beyannamesi"},
    {"NetParasalPozisyonKZTablosu", "Net Parasal Pozisyon Kar/Zarar Tablosu"},
};

// An account column that points to another account. The record keeps the code; nameField is a
// read-only box for the name and button opens the pick list.
struct Link {
    const char* column;
    const char* nameField;
    const char* button;
};

// linksPage() pairs these by position with its captions and widget names, and puts the third one
// into the inflation group, so a reordering here has to be made there as well.
constexpr Link kLinks[] = {
    {"KurFarkiAlacakHesabi", "Edit2", "dxButton1"},
    {"KurFarkiBorcHesabi", "Edit3", "dxButton2"},
    {"EnflasyonFarkHesabi", "Edit4", "dxButton5"},
};

// A balance as the card shows it: the amount without sign, then B for debit, A for credit.
QString shownBalance(double balance) {
    // The mark replaces the sign: -250 shows as the amount 250 with [A], 250 with [B], and zero
    // with [-].
    const QString mark = balance > 0 ? s("[B]") : balance < 0 ? s("[A]") : s("[-]");
    return format::formatNumber(std::abs(balance), 2) + u' ' + mark;
}

class AccountCardForm : public card_form::CardEditorForm {
  public:
    AccountCardForm(session::FormContext& ctx, const AccountCardRequest& request)
        : CardEditorForm(ctx, s("Hesap Kartı")) {
        setObjectName(QString::fromLatin1(kAccountCardClass));
        setRecordTable(s("hesapplani"));
        setSavedRow({s("hesapplani"),
                     s("SirKod"),
                     {s("HesapKodu")},
                     {{s("DONEM"), scope().period}, {s("DONEMKODU"), scope().periodCode}}});
        // The order is fixed: build() creates the tick list, balance boxes and inflation group
        // that startEmpty() writes to, and open() comes last so that the reset does not undo what
        // the request put on the card.
        build();
        startEmpty();
        open(request);
    }

    ~AccountCardForm() override {
        // The children are deleted later, by the QWidget destructor, when this class's part is
        // already gone. Removing the filter first keeps their last events from reaching a
        // half-destroyed form.
        for (QObject* child : findChildren<QWidget*>()) child->removeEventFilter(this);
    }

  protected:
    QString proposedCode() override { return QString(); }

    // Refuses a code still waiting for its last part, such as the "120." that open() types for a
    // new sub-account; "120.01" passes.
    bool acceptsCode(const QString& code) override {
        if (!code.endsWith(u'.'))
            return true;
        ctx().prompter().information(s("Alt Hesap kodu belirtilmemiş!"));
        return false;
    }

    void startEmpty() override {
        // Cleared before showExtras(), which reads it through shownTicked(): a card that is not
        // stored shows no ticks.
        stored_ = false;
        resetCard({{s("DOVIZTURU"), s("TL")}});
        for (const Setting& setting : settings()) setValue(QString::fromLatin1(setting.column), 0);
        showExtras();
    }

    // Looks the code up and shows the account if there is one. A code not on file is no error:
    // stored_ becomes false, and the next save passes no change counter. A failed read returns
    // before anything on the card is touched.
    void loadCode(const QString& code) override {
        std::optional<QVariantMap> found;
        try {
            found = findAccount(db(), scope(), code);
        } catch (const db::DbError& error) {
            ctx().prompter().error(error.message());
            return;
        }
        stored_ = found.has_value();
        if (found)
            showRecord(*found);
        showExtras();
        lockNamedFields();
        // The name is locked for an account with amounts, and a disabled field cannot take the
        // focus.
        if (fieldOf(s("Aciklama1"))->isEnabled())
            focusColumn(s("Aciklama1"));
    }

    // Collects the record, the code and the changed ticks, then hands them to the store. A
    // database error or a refusal leaves the card as typed; success empties it for the next
    // account.
    void saveCard() override {
        QVariantMap card = record();
        card.insert(s("HesapKodu"), codeField()->text().trimmed());
        // A tick left as it was shown keeps the stored value (any value but -1 shows ticked).
        for (int row = 0; row < ticks_->count(); ++row) {
            const QString column = QString::fromLatin1(kStatements[row].column);
            const bool ticked = ticks_->item(row)->checkState() == Qt::Checked;
            // On a new card shownTicked() is false for each row, so a tick writes 1 and an empty
            // box writes nothing. On a stored card, clearing a tick writes -1.
            if (ticked != shownTicked(column))
                card.insert(column, ticked ? 1 : -1);
        }
        AccountSaveOutcome outcome;
        try {
            outcome = saveAccountCard(db(), scope(), card,
                                      stored_ ? std::optional<QVariant>(loadedChangeCounter()) : std::nullopt,
                                      saveMark());
        } catch (const db::DbError& error) {
            tellSaveFailure(error);
            return;
        }
        if (!outcome.saved) {
            ctx().prompter().information(outcome.message);
            QWidget* field =
                outcome.focusColumn == s("HesapKodu") ? codeField() : fieldOf(outcome.focusColumn);
            // The refused field may lie on a hidden tab, so its page comes to the front before the
            // focus is set.
            showPageOf(field);
            field->setFocus();
            return;
        }
        startEmpty();
        codeField()->setFocus();
    }

    void takeStoredRow(const QVariantMap& key) override {
        CardEditorForm::takeStoredRow(key);
        // The card now stands for a row on file, so the next save passes its change counter and a
        // delete is allowed.
        stored_ = true;
    }

    void deleteCard() override {
        const QString code = codeField()->text().trimmed();
        // A card never loaded or saved has no row to delete, so the key does nothing and asks
        // nothing.
        if (code.isEmpty() || !stored_)
            return;
        if (!ctx().prompter().confirm(s("Hesap Kartını silmek istediğinizden eminmisiniz?"), s("Dikkat")))
            return;
        try {
            // The result holds a text when the store refuses and is empty when the account was
            // deleted.
            if (const auto refusal = deleteAccountCard(db(), scope(), code, loadedChangeCounter())) {
                ctx().prompter().information(*refusal);
                return;
            }
        } catch (const db::DbError& error) {
            ctx().prompter().error(error.message());
            return;
        }
        startEmpty();
        codeField()->setFocus();
    }

  private:
    // "Çıkış (Esc)": a card being looked at, or one without both its code and name, closes at once; one with
    // both asks first.
    void leave() {
        if (!viewOnly_ && !codeField()->text().trimmed().isEmpty() &&
            !value(s("Aciklama1")).toString().trimmed().isEmpty() &&
            !ctx().prompter().confirm(
                s("Hesap Kartında bilgi bulunmakta, kaydetmeden çıkmak istediğinizden eminmisiniz?"),
                s("Dikkat")))
            return;
        close();
    }

    db::Database& db() const { return code_forms::requireDatabase(ctx()); }
    // Only the company comes from the session; the period and period code that the constructor
    // reads are left to ChartScope itself.
    ChartScope scope() const { return {ctx().sirketBilgileri().SIRKOD}; }

    // Prepares the card for the way it was called. An empty or unknown mode leaves it blank with
    // the focus on the code.
    void open(const AccountCardRequest& request) {
        const QString& mode = request.mode;
        const QString& code = request.code;
        if (mode == s("F2")) {
            // Keeps the parent part with its dot, so a sibling can be typed on: "120.01.005" gives
            // "120.01.". A code without a dot leaves the box empty.
            if (code.contains(u'.'))
                codeField()->setText(code.left(code.lastIndexOf(u'.') + 1));
        } else if (mode == s("TYPED")) {
            codeField()->setText(code);  // the code a voucher line named that is not on file
        } else if (mode == s("ALTHESAP")) {
            codeField()->setText(code + u'.');
        } else if (mode == s("OPEN") || mode == s("LOOK")) {
            codeField()->setText(code);
            loadCode(code);
            if (mode == s("LOOK")) {
                // Also spares leave() its question, since a card being looked at holds nothing to
                // save.
                viewOnly_ = true;
                setViewOnly({pages_});
            }
        }
        codeField()->setFocus();
        // The cursor goes to the end so that typing continues the code begun above.
        codeField()->setCursorPosition(codeField()->text().size());
    }

    // An account with amounts keeps its code and name.
    void lockNamedFields() {
        // Tests the debit and credit totals and not the balance: an account with 500 on both sides
        // balances to zero but has been used, so it stays locked. With all four at zero the fields
        // are opened again.
        bool moved = false;
        for (const char* column : {"YerelBorc", "YerelAlacak", "DovizliBorc", "DovizliAlacak"})
            moved = moved || value(QString::fromLatin1(column)).toDouble() != 0;
        codeField()->setEnabled(!moved);
        fieldOf(s("Aciklama1"))->setEnabled(!moved);
    }

    // What the record shows beside its bound fields: the ticks, the balances.
    void showExtras() {
        for (int row = 0; row < ticks_->count(); ++row)
            ticks_->item(row)->setCheckState(
                shownTicked(QString::fromLatin1(kStatements[row].column)) ? Qt::Checked : Qt::Unchecked);
        // Row and column here match balances_: TL, currency and unit downwards, then debit, credit
        // and balance across.
        const char* rows[][3] = {{"YerelBorc", "YerelAlacak", "YerelBakiye"},
                                 {"DovizliBorc", "DovizliAlacak", "DovizliBakiye"},
                                 {"BirimliBorc", "BirimliAlacak", "BirimliBakiye"}};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 2; ++c)
                balances_[r][c]->setText(
                    format::formatNumber(value(QString::fromLatin1(rows[r][c])).toDouble(), 2));
            balances_[r][2]->setText(shownBalance(value(QString::fromLatin1(rows[r][2])).toDouble()));
        }
        // The record stores just the codes of the linked accounts, so a name left from the
        // previous card would stand beside the wrong code. pickLink() fills them again.
        for (const Link& link : kLinks) findChild<QLineEdit*>(QString::fromLatin1(link.nameField))->clear();
        // False because no one has made a choice: the group is enabled or disabled to match the
        // record, and the stored link is kept.
        inflationChanged(false);
    }

    bool shownTicked(const QString& column) const {
        const QVariant v = value(column);
        // A null or -1 shows as unticked, and any other number, 0 included, as ticked. saveCard()
        // compares against this same answer to tell a changed tick from an untouched one.
        return stored_ && !v.isNull() && v.toInt() != -1;
    }

    // Choosing anything but "Evet" empties the link; an account opened keeps what it stored.
    void inflationChanged(bool chosen) {
        // "Evet" is the second entry and entries count from 1, hence 2.
        const bool yes = value(s("EnflasyonDisi")).toInt() == 2;
        inflationGroup_->setEnabled(yes);
        if (chosen && !yes && !value(s("EnflasyonFarkHesabi")).toString().isEmpty()) {
            setValue(s("EnflasyonFarkHesabi"), QString());
            findChild<QLineEdit*>(s("Edit4"))->clear();
        }
    }

    // Puts the picked account's code into the record and its name beside it. A cancelled pick, or
    // an account without a name, leaves both as they were.
    void pickLink(const Link& link) {
        const auto picked = ctx().pickers().pick(QString::fromLatin1(kCardAccountPickListClass), {});
        if (!picked || picked->value(s("Aciklama1")).toString().isEmpty())
            return;
        setValue(QString::fromLatin1(link.column), picked->value(s("HesapKodu")));
        findChild<QLineEdit*>(QString::fromLatin1(link.nameField))
            ->setText(picked->value(s("Aciklama1")).toString());
    }

    // The try covers the whole function because an exception must not escape into Qt's event
    // handling; the catch supplies the filter's return value.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        // F11 in a link's code field does the same as its "..." button. Returning true ends the
        // event there, so the base form does not handle the key too.
        if (ui::isOwnKeyRelease(watched, event) && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11)
            for (const Link& link : kLinks)
                if (watched == fieldOf(QString::fromLatin1(link.column))) {
                    pickLink(link);
                    return true;
                }
        // The lock is worked out again whenever the focus enters the code or the name, so it
        // follows the amounts now in the record.
        if (event->type() == QEvent::FocusIn &&
            (watched == codeField() || watched == fieldOf(s("Aciklama1"))))
            lockNamedFields();
        return CardEditorForm::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

    QWidget* basicPage() {
        auto* page = new QWidget(this);
        auto* form = new QFormLayout(page);
        form->addRow(s("Hesap Kodu"), codeField());
        for (const auto& [column, caption, widget] : {std::tuple{"Aciklama1", "Hesap Adı", "DBEdit1"},
                                                      std::tuple{"Aciklama2", "Açıklama", "DBEdit2"}}) {
            auto* edit = new QLineEdit(page);
            bind(QString::fromLatin1(column), edit);
            edit->setObjectName(QString::fromLatin1(widget));
            typeInUpperCase({edit});
            form->addRow(s(caption), edit);
        }
        // The list's value and its text are both the currency name, so the record holds the name
        // itself, as in the "TL" that startEmpty() sets.
        QComboBox* currency = bindChoice(s("DOVIZTURU"), QString(), true);
        currency->setObjectName(s("DBLookupComboBox2"));
        std::vector<std::pair<QVariant, QString>> currencies;
        for (const QString& name : shell::currencyNames(db())) currencies.emplace_back(name, name);
        fillChoice(s("DOVIZTURU"), currencies);
        form->addRow(s("Döviz Türü"), currency);
        QComboBox* unit = bindChoice(s("Birim"), QString(), true);
        unit->setObjectName(s("DBLookupComboBox4"));
        std::vector<std::pair<QVariant, QString>> units;
        // Units are limited to the session's company and, like currencies, are stored by name.
        for (const QVariantMap& row :
             db().rows(s("SELECT ADI FROM birim WHERE SIRKOD = ? ORDER BY ADI"), {scope().company}))
            units.emplace_back(row.value(s("ADI")), row.value(s("ADI")).toString());
        fillChoice(s("Birim"), units);
        form->addRow(s("Birim "), unit);
        auto* state = new QGroupBox(s("Hesap Durumu"), page);
        auto* grid = new QFormLayout(state);
        const char* names[] = {"TL", "Döviz", "Birim"};
        for (int r = 0; r < 3; ++r) {
            auto* line = new QHBoxLayout;
            for (int c = 0; c < 3; ++c) {
                balances_[r][c] = new QLineEdit(state);
                balances_[r][c]->setReadOnly(true);
                // Named by row and column, from "bakiye00" for the TL debit to "bakiye22" for the
                // unit balance.
                balances_[r][c]->setObjectName(s("bakiye%1%2").arg(r).arg(c));
                line->addWidget(balances_[r][c]);
            }
            grid->addRow(s(names[r]), line);
        }
        form->addRow(state);
        return page;
    }

    QWidget* linksPage() {
        auto* page = new QWidget(this);
        auto* form = new QFormLayout(page);
        const char* captions[] = {"Kur Farkı Alacak Hesabı", "Kur Farkı Borç Hesabı",
                                  "Enflasyon Fark Hesabı"};
        const char* widgets[] = {"DBEdit17", "DBEdit18", "DBEdit19"};
        QFormLayout* target = form;
        for (int i = 0; i < 3; ++i) {
            const Link& link = kLinks[i];
            auto* edit = new QLineEdit(page);
            bind(QString::fromLatin1(link.column), edit);
            edit->setObjectName(QString::fromLatin1(widgets[i]));
            // Without the filter on the code field, F11 would not reach pickLink().
            edit->installEventFilter(this);
            auto* name = new QLineEdit(page);
            name->setObjectName(QString::fromLatin1(link.nameField));
            name->setReadOnly(true);
            auto* pick = new QPushButton(s("..."), page);
            pick->setObjectName(QString::fromLatin1(link.button));
            // Capturing the link by reference is sound because kLinks is static and outlives the
            // form.
            ui::connect(pick, &QPushButton::clicked, this, [this, &link] { pickLink(link); });
            auto* line = new QHBoxLayout;
            line->addWidget(edit);
            line->addWidget(pick);
            line->addWidget(name);
            // From the third link on, rows go into the inflation group's own layout, so
            // inflationChanged() can enable or disable that code, button and name together.
            if (i == 2) {
                inflationGroup_ = new QGroupBox(page);
                target = new QFormLayout(inflationGroup_);
            }
            target->addRow(s(captions[i]), line);
        }
        for (const Setting& setting : settings()) {
            QComboBox* box = bindChoice(QString::fromLatin1(setting.column), -1);
            box->setObjectName(QString::fromLatin1(setting.widget));
            // The unchosen state, value 0, comes first; the real entries follow from 1.
            std::vector<std::pair<QVariant, QString>> items{
                {0, QString(27, u' ') + u'?' + QString(27, u' ')}};
            for (size_t i = 0; i < setting.entries.size(); ++i)
                items.emplace_back(int(i + 1), s(setting.entries[i]));
            fillChoice(QString::fromLatin1(setting.column), items);
            form->addRow(s(setting.caption), box);
        }
        // Added after the loop so that the group stands below the settings, next to the inflation
        // choice that governs it.
        form->addRow(inflationGroup_);
        // The box exists only once the loop above has run. The activated signal comes from the
        // user's choice and not from values set by code, so loading an account cannot empty its
        // link.
        ui::connect(findChild<QComboBox*>(s("ComboBox5")), &QComboBox::activated, this,
                    [this] { inflationChanged(true); });
        return page;
    }

    QWidget* statementsPage() {
        auto* page = new QWidget(this);
        ticks_ = new QListWidget(page);
        ticks_->setObjectName(s("tablolar"));
        for (const Statement& statement : kStatements) {
            // Giving the list as parent appends the item, which keeps row numbers equal to
            // positions in kStatements.
            auto* item = new QListWidgetItem(QString(34, u' ') + s(statement.caption), ticks_);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        auto* clear = new QPushButton(s("Tümünü Temizle"), page);
        clear->setObjectName(s("dxButton6"));
        auto* all = new QPushButton(s("Tümünü Seç"), page);
        all->setObjectName(s("dxButton7"));
        // Both buttons change check marks alone; the record learns of them when saveCard()
        // compares the rows.
        for (auto [button, state] : {std::pair{clear, Qt::Unchecked}, std::pair{all, Qt::Checked}})
            ui::connect(button, &QPushButton::clicked, this, [this, state] {
                for (int row = 0; row < ticks_->count(); ++row) ticks_->item(row)->setCheckState(state);
            });
        auto* heading = new QLabel(s("Hesabın Kullanılacağı Tablolar"), page);
        ui::Column{heading, ticks_, ui::Row{clear, all}}.attachTo(page);
        return page;
    }

    void build() {
        pages_ = new QTabWidget(this);
        pages_->addTab(basicPage(), s("Temel Tanımlar  "));
        pages_->addTab(linksPage(), s(" Bağlantılar/Kontroller "));
        pages_->addTab(statementsPage(), s(" Finansal Tablolar "));
        // The commands must be added before buttons() is read below, or their buttons would be
        // missing from the row.
        addCommand(
            s("Kaydet (F2)"), s("Kaydet"), Qt::Key_F2, [this] { save(); }, true);
        addCommand(
            s("Sil (F3)"), s("Sil"), Qt::Key_F3, [this] { remove(); }, true);
        addCommand(
            s("Çıkış (Esc)"), s("Cikis"), Qt::Key_Escape, [this] { leave(); }, true);
        auto* commands = new QWidget(this);
        auto* row = new QHBoxLayout(commands);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch();
        for (QPushButton* button : buttons()) row->addWidget(button);
        ui::Column{pages_, commands}.attachTo(this);
    }

    QTabWidget* pages_ = nullptr;
    QListWidget* ticks_ = nullptr;
    QGroupBox* inflationGroup_ = nullptr;
    QLineEdit* balances_[3][3] = {};
    // True while the card stands for a row on file: set by loadCode() and takeStoredRow(), cleared
    // by startEmpty().
    bool stored_ = false;
    // Set once by the "LOOK" mode and not cleared again, so it holds for the life of the window.
    bool viewOnly_ = false;
};

}  // namespace

void registerChartForms(session::FormRegistry& registry) {
    registry.registerForm<AccountCardRequest>(
        QString::fromLatin1(kAccountCardClass),
        [](session::FormContext& ctx, const AccountCardRequest* asked) -> QWidget* {
            return new AccountCardForm(ctx, session::orEmpty(asked));
        });
    code_forms::registerCodeWindows(registry, chartWindows());
    registerChartView(registry);
}

}  // namespace zitra::accounting
