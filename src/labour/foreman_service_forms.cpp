/*
 * Builds two windows over the table cavusservis, a card for entering foremen's services and a
 * report of them by date range, and registers both by class name. The card works in rounds:
 * startEmpty clears it, proposes a number and reads the list again, and a successful save or
 * delete leads back there. A double click on a listed service fills the card and sets stored_,
 * which tells saving whether the record exists already and lets deleting reach the table. F11 in
 * certain fields opens a pick list and copies from the chosen row. The report is a declaration
 * handed to a general report form.
 */
#include "labour/foreman_service_forms.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "browse/rows_model.h"
#include "card_form/card_editor_form.h"
#include "code_forms/code_form_parts.h"
#include "db/db_error.h"
#include "format/date_text.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "labour/foreman_services.h"
#include "labour/labour_reports.h"
#include "report_form/report_form.h"
#include "session/form_registry.h"
#include "shell/pick_list_classes.h"
#include "ui/date_box.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::labour {

namespace {

using format::kAmountMask;

browse::BrowseDeclaration serviceGrid() {
    browse::BrowseDeclaration list;
    list.table = QStringLiteral("cavusservis");
    // "Belge Tarihi" shows the document date the form fills.
    list.columns = {{"GIRISTARIHI", QStringLiteral("Giriş Tarihi"), {}},
                    {"IRSALIYETARIHI", QStringLiteral("Belge Tarihi"), {}},
                    {"FATNO", QStringLiteral("Belge No"), {}},
                    {"FIRMAADI", QStringLiteral("Gönderen"), {}},
                    {"MALADI", QStringLiteral("Malzeme Adı"), {}},
                    {"BOLGE", QStringLiteral("Bölge"), {}},
                    {"TOPLAMNAKLIYE", QStringLiteral("Servis Tutarı"), kAmountMask},
                    {"ACIKLAMA", QStringLiteral("Açıklama"), {}},
                    {"KKULLANICI", QStringLiteral("Kayıt Yapan  Kullanıcı"), {}},
                    {"DKULLANICI", QStringLiteral("Değiştiren Kullanıcı"), {}}};
    for (const browse::BrowseColumn& column : list.columns) list.fields << column.field;
    return list;
}

// "Çavuş Servis  Giriş Onay": one service at a time under its number, the company's services below; a
// double click takes one for changing or deleting.
class ForemanServiceForm : public card_form::CardEditorForm {
  public:
    explicit ForemanServiceForm(session::FormContext& ctx)
        : CardEditorForm(ctx, QStringLiteral("Çavuş Servis  Giriş Onay")) {
        setObjectName(QString::fromLatin1(kForemanServiceClass));
        setRecordTable(QStringLiteral("cavusservis"));
        // The order is fixed: buildFields creates model_ and the empty commands_ panel,
        // buildCommands puts the buttons into that panel, and startEmpty reads the services into
        // the model.
        buildFields();
        buildCommands();
        startEmpty();
    }

    ~ForemanServiceForm() override {
        // The child widgets are destroyed only in the base destructors, after this class's members
        // are gone. Taking the filter off first keeps their last events from reaching a
        // half-destroyed form. findChildren searches the whole tree, so the inputs on the inner
        // page are covered too.
        for (QObject* child : findChildren<QWidget*>()) child->removeEventFilter(this);
        browse::hideWhileMembersLive(this);
    }

  protected:
    QString proposedCode() override { return format::formatGeneral(proposedServiceNumber(db(), company())); }

    void startEmpty() override {
        // Cleared so that the next save is passed on as a new record and a delete leaves the table
        // alone.
        stored_ = false;
        resetCard({{QStringLiteral("GIRISTARIHI"), ctx().clock().today()}});
        codeField()->setText(proposedCode());
        codeField()->setReadOnly(true);
        readServices();
        focusColumn(QStringLiteral("GIRISTARIHI"));
    }

    // The number is the program's: nothing is called up by typing it.
    void loadCode(const QString&) override {}

    void saveCard() override {
        ServiceEntry entry{record(), stored_, loadedChangeCounter()};
        // The number is taken from the code box, which the user cannot edit; text that does not
        // parse would give 0.
        entry.row.insert(QStringLiteral("FISNO"), format::parseNumber(codeField()->text()).value_or(0));
        std::optional<ServiceRefusal> refused;
        try {
            // There are two ways to fail: a refusal brings a message and the column to go to, a
            // database error is thrown. Both return before startEmpty, so the entered values stay
            // on the card for another try.
            refused = saveForemanService(db(), writer(), entry);
        } catch (const db::DbError& error) {
            ctx().prompter().error(error.message());
            return;
        }
        if (refused) {
            ctx().prompter().information(refused->message);
            focusColumn(refused->focusColumn);
            return;
        }
        startEmpty();
    }

    void deleteCard() override {
        if (!ctx().prompter().confirm(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "),
                                      QStringLiteral("Dikkat")))
            return;
        const double number = format::parseNumber(codeField()->text()).value_or(0);
        try {
            // A fresh card shows a proposed number, so without this check the delete would run for
            // a service that was never called up. On such a card a confirmed delete merely clears
            // the entries.
            if (stored_)
                deleteForemanService(db(), company(), number, loadedChangeCounter());
        } catch (const db::DbError& error) {
            ctx().prompter().error(error.message());
            return;
        }
        startEmpty();
    }

    // The try encloses the whole function body, because Qt does not support exceptions leaving an
    // event handler. What is thrown in a picker ends in the catch below, which still gives Qt a
    // result.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        // The filter sees F11 before the input does. Returning true stops the key here, even when
        // the user cancels the list; F11 in other fields and all other events go on to the base
        // class.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11) {
            if (watched == fieldOf(QStringLiteral("FIRKOD")) ||
                watched == fieldOf(QStringLiteral("FIRMAADI"))) {
                pickForeman();
                return true;
            }
            if (watched == fieldOf(QStringLiteral("BOLGE"))) {
                pickRegion();
                return true;
            }
            if (watched == fieldOf(QStringLiteral("MALADI"))) {
                pickItem();
                return true;
            }
        }
        return CardEditorForm::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    db::Database& db() const { return code_forms::requireDatabase(ctx()); }
    QString company() const { return ctx().sirketBilgileri().SIRKOD; }
    ServiceWriter writer() const {
        return {company(), ctx().sirketBilgileri().UserCode, ctx().sirketBilgileri().UserName};
    }

    void readServices() {
        try {
            // The query runs before setRows is entered, so if it throws, the list keeps the rows
            // it had. The error is shown here and not passed on, which lets startEmpty finish.
            model_->setRows(db().rows(
                QStringLiteral("SELECT * FROM cavusservis WHERE SIRKOD = ? ORDER BY FISNO"), {company()}));
        } catch (const db::DbError& error) {
            ctx().prompter().error(error.message());
        }
    }

    void takeListed(const QModelIndex& index) {
        if (!index.isValid() || index.row() >= int(model_->rows().size()))
            return;
        // The grid shows model_ directly, so the row of the view is also the position in rows(). A
        // sorting or filtering proxy put in between would call for mapping the index first.
        const QVariantMap& row = model_->rows()[std::size_t(index.row())];
        stored_ = true;
        showRecord(row);
        codeField()->setText(format::formatGeneral(row.value(QStringLiteral("FISNO")).toDouble()));
    }

    void pickForeman() {
        // A cancelled pick returns nothing and leaves the card as it is; the other two pickers
        // work the same way.
        const auto row = ctx().pickers().pick(QString::fromLatin1(shell::kAccountPickListClass), {});
        if (!row)
            return;
        for (const char* column : {"FIRKOD", "FIRMAADI", "HESAPTURU"})
            setValue(QString::fromLatin1(column), row->value(QString::fromLatin1(column)));
        // Set to 0 whatever the picked row holds, so that nothing of a previously chosen account
        // stays in these columns.
        for (const char* column : {"FIRMAALTGRUP", "FIRMAALTGRUPKODU1", "FIRMAALTGRUPKODU2", "SATICIKODU"})
            setValue(QString::fromLatin1(column), 0.0);
        focusColumn(QStringLiteral("FIRMAADI"));
    }

    void pickRegion() {
        const auto row = ctx().pickers().pick(QStringLiteral("Tbolgesozlesme"), {});
        if (!row)
            return;
        // Amount and region name come from the same picked row; only the name has an input on this
        // form.
        setValue(QStringLiteral("NAKLIYETUTARI"), row->value(QStringLiteral("SERVIS")));
        setValue(QStringLiteral("BOLGE"), row->value(QStringLiteral("BOLGEADI")));
    }

    void pickItem() {
        const auto row = ctx().pickers().pick(QStringLiteral("Tstoklist"), {});
        if (!row)
            return;
        setValue(QStringLiteral("MALKODU"), row->value(QStringLiteral("KODU")));
        setValue(QStringLiteral("MALADI"), row->value(QStringLiteral("ADI")));
    }

    QLineEdit* field(const char* column, card_form::FieldKind kind = card_form::FieldKind::Text) {
        // Dates get their input from dateField; the other kinds are created and bound here. All of
        // them get the event filter, which is what makes F11 work in them, and the destructor
        // takes it off again.
        QLineEdit* edit = nullptr;
        if (kind == card_form::FieldKind::Date) {
            edit = dateField(QString::fromLatin1(column));
        } else {
            edit = new QLineEdit(this);
            bind(QString::fromLatin1(column), edit, kind);
        }
        edit->installEventFilter(this);
        return edit;
    }

    void buildFields() {
        using K = card_form::FieldKind;
        auto* page = new QWidget(this);
        auto* form = new QFormLayout(page);
        // The next free number shows beside the code, inside the form rather than over the window's corner.
        auto* code = new QWidget(page);
        ui::Row{codeField(), proposalLabel(), ui::st}.attachTo(code);
        code->layout()->setContentsMargins(0, 0, 0, 0);
        form->addRow(QStringLiteral("Servis No"), code);
        form->addRow(QStringLiteral("Giriş Tarihi"), field("GIRISTARIHI", K::Date));
        form->addRow(QStringLiteral("Giriş Kodu"), field("GIRISKODU", K::Number));
        form->addRow(QStringLiteral("Belge Tarihi"), field("IRSALIYETARIHI", K::Date));
        form->addRow(QStringLiteral("Belge No"), field("FATNO"));
        form->addRow(QStringLiteral("Cari Kodu"), field("FIRKOD", K::Number));
        form->addRow(QStringLiteral("Adı"), field("FIRMAADI"));
        form->addRow(QStringLiteral("Malzeme Adı"), field("MALADI"));
        form->addRow(QStringLiteral("Miktar"), field("NETYUK", K::Number));
        form->addRow(QStringLiteral("Bölge Adı"), field("BOLGE"));
        form->addRow(QStringLiteral("Toplam Servis"), field("TOPLAMNAKLIYE", K::Number));
        form->addRow(QStringLiteral("Açıklama"), field("ACIKLAMA"));
        form->addRow(QStringLiteral("Ticari İs.Grubu"), field("TGKODU", K::Number));
        model_ = new browse::RowsModel(columns_, this);
        grid_ = new QTableView(this);
        grid_->setObjectName(QStringLiteral("cxGrid1"));
        grid_->setModel(model_);
        ui::makeReadOnlyRowGrid(grid_);
        ui::connect(grid_, &QTableView::doubleClicked, this,
                    [this](const QModelIndex& index) { takeListed(index); });
        commands_ = new QWidget(this);
        ui::Column{page, grid_, commands_}.attachTo(this);
    }

    void buildCommands() {
        addCommand(
            QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), Qt::Key_F2, [this] { save(); }, true);
        // addCommand returns the button, whose label is then replaced: the command is added as
        // "Sil " but the button reads "Kayıt Sil".
        addCommand(
            QStringLiteral("Sil "), QStringLiteral("Sil"), Qt::Key_F3, [this] { remove(); }, true)
            ->setText(QStringLiteral("Kayıt Sil"));
        addCommand(
            QStringLiteral("Excel Aktar"), QStringLiteral("ExcelAktar"), {},
            [this] { code_forms::exportToSpreadsheet(ctx(), *grid_, QStringLiteral("SERVİS FİŞLERİ")); },
            true);
        addCommand(
            QStringLiteral("Çıkış "), QStringLiteral("Cikis"), Qt::Key_Escape, [this] { close(); }, true);
        auto* row = new QHBoxLayout(commands_);
        row->setContentsMargins(0, 0, 0, 0);
        // The stretch comes before the buttons and so pushes them to the right edge.
        row->addStretch();
        for (QPushButton* button : buttons()) row->addWidget(button);
    }

    browse::BrowseDeclaration columns_ = serviceGrid();
    browse::RowsModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QWidget* commands_ = nullptr;
    // True only while the card holds a service taken from the list.
    bool stored_ = false;
};

report_form::ReportDeclaration serviceReportDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kServiceReportClass);
    d.opening = session::Opening::Maximised;
    d.caption = QStringLiteral("Çavuş Servis Rapuru");
    report_form::DateRangeFilter dates;
    dates.caption = QStringLiteral("Tarih  Aralığı");
    d.filters = {dates};
    d.columns = {{"IRSALIYENO", QStringLiteral("İrs.No"), {}},
                 {"IRSALIYETARIHI", QStringLiteral("İrs.Tarihi"), {}},
                 {"PLAKA", QStringLiteral("Plaka"), {}},
                 {"GIRISTARIHI", QStringLiteral("Giriş Tarihi"), {}},
                 {"GIRISKODU", QStringLiteral("Giriş Kodu"), {}},
                 {"SOFORUNADI", QStringLiteral("Şöförün Adı"), {}},
                 {"MALADI", QStringLiteral("Malzeme Adı"), {}},
                 {"FIRMAADI", QStringLiteral("Çavuş Adı"), {}},
                 {"BOLGE", QStringLiteral("Bölge"), {}},
                 {"NETYUK", QStringLiteral("Net Yük."), {}},
                 {"TOPLAMNAKLIYE", QStringLiteral("Servis Tutarı"), kAmountMask},
                 {"FATURATARIHI", QStringLiteral("Fat.Tarihi"), {}},
                 {"FATNO", QStringLiteral("Fat.No"), {}},
                 {"ACIKLAMA", QStringLiteral("Açıklama"), {}},
                 {"KKULLANICI", QStringLiteral("Kayıt Kullanıcı"), {}},
                 {"DKULLANICI", QStringLiteral("Değiştiren Kullanıcı"), {}}};
    // The shown columns are fields as well; the four names added after them are fields without a
    // grid column.
    for (const browse::BrowseColumn& column : d.columns) d.fields << column.field;
    d.fields << "NAKLIYETUTARI"
             << "NAKKDV"
             << "ODENENNAKLIYE"
             << "KALANNAKLIYE";
    // These names have to match the keys that the list function puts into result.summary.
    d.summaryFields = {"BASLATARIHI", "BITISTARIHI", "AY", "YIL"};
    d.list = [](const report_form::ListRequest& request) {
        report_form::ListResult result;
        // BETWEEN includes both the first and the last day. Sorting by FIRMAADI keeps the services
        // of one name together, in the order of their numbers.
        result.rows = request.db.rows(
            QStringLiteral(
                "SELECT * FROM cavusservis WHERE SIRKOD = ? AND GIRISTARIHI BETWEEN ? AND ? ORDER BY "
                "FIRMAADI, FISNO"),
            {request.ctx.sirketBilgileri().SIRKOD, request.filters.from, request.filters.to});
        // Month and year come from the first day alone: a range from 20 March to 5 April is
        // labelled March.
        result.summary = {{"BASLATARIHI", request.filters.from},
                          {"BITISTARIHI", request.filters.to},
                          {"AY", monthName(request.filters.from.month())},
                          {"YIL", QString::number(request.filters.from.year())}};
        return result;
    };
    d.templateFile = QStringLiteral("WRAPOR\\servisdokumu.prt");
    d.exportName = QStringLiteral("ÇAVUŞ SERVİS FİŞLERİ");
    d.emptyListMessage = QStringLiteral("Belirtilen Tarih Aralığında Bilgi Bulunamadı");
    return d;
}

}  // namespace

void registerForemanServiceForms(session::FormRegistry& registry) {
    // The factory returns a new window without a parent, so its caller has to take ownership.
    registry.registerForm(
        QString::fromLatin1(kForemanServiceClass),
        [](session::FormContext& ctx) -> QWidget* { return new ForemanServiceForm(ctx); },
        session::Opening::Maximised);
    registry.registerForm(QString::fromLatin1(kServiceReportClass),
                          [](session::FormContext& ctx) -> QWidget* {
                              // No opening mode is passed along with this factory; the declaration
                              // carries it in d.opening.
                              return new report_form::ReportForm(ctx, serviceReportDeclaration());
                          });
}

}  // namespace zitra::labour
