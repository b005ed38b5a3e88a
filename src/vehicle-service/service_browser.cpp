/*
 * Shows the customer list beside the service cards of the customer current in it, and starts
 * editing, printing and template design from that pair. A move of the current row, a click, or a
 * reread on activation runs readServiceCards, which replaces the rows of serviceModel_. Those rows
 * are the shared state: editServiceCard, print and design take their cards from the model and do
 * not query them again. The three templates are known by file constants that the print buttons,
 * the design actions and handedTemplates share, and printData gives them all the same two
 * datasets. Database errors end in a message from the prompter, and the window stays open.
 */
#include "vehicle-service/service_browser.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "browse/browse_declaration.h"
#include "browse/browser_widget.h"
#include "browse/rows_model.h"
#include "code_forms/code_form_parts.h"
#include "db/db_error.h"
#include "report/dataset.h"
#include "report/handed_sources.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "text/source_text.h"
#include "ui/field_keys.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "vehicle-service/vehicle_cards.h"
#include "vehicle-service/vehicle_forms.h"

namespace zitra::vehicle_service {

namespace {

using text::s;

// Each path serves three places: a print button, a context menu action and handedTemplates. A
// template that moves has to change here, so that printing and designing keep opening the same
// one.
const QString kCustomerForm = QStringLiteral("WRAPOR/musterikabul.prt");
const QString kOrderForm = QStringLiteral("WRAPOR/isemriformu.prt");
const QString kExpertiseForm = QStringLiteral("WRAPOR/ekspertiz.prt");

// Declares what the customer browser reads, shows and searches. The customer number IDNO is the
// key and the opening order but has no visible column.
browse::BrowseDeclaration customerList() {
    browse::BrowseDeclaration list;
    list.table = QStringLiteral("musterikarti");
    list.keyColumns = {QStringLiteral("IDNO")};
    list.columns = {{s("FIRMAADI"), s("Cari Ünvanı"), {}}, {s("PLAKA"), s("Plaka No"), {}},
                    {s("SASINO"), s("Şasi No"), {}},       {s("MODEL"), s("Model"), {}},
                    {s("MOTORNO"), s("Motor No"), {}},     {s("BOYANO"), s("Boya "), {}}};
    // IDNO goes in ahead of the visible columns, giving seven fields here: IDNO, FIRMAADI, PLAKA,
    // SASINO, MODEL, MOTORNO and BOYANO. Reading the cards, opening a customer and keeping the
    // place on a reread all take the number from the current row under this name.
    list.fields = QStringList{QStringLiteral("IDNO")};
    for (const auto& column : list.columns) list.fields << column.field;
    // The name by the lists' one rule; plates and serial numbers from their beginning, case as typed.
    list.searchKinds = {{s("Ünvana Göre"), s("FIRMAADI"), {}, false},
                        {s("Plaka No'ya Göre"), s("PLAKA"), {}, false, true},
                        {s("Motor No'ya Göre"), s("MOTORNO"), {}, false, true},
                        {s("Şasi No'ya Göre"), s("SASINO"), {}, false, true}};
    list.searchKeys = {QStringLiteral("FIRMAADI")};
    list.openingOrder = QStringLiteral("IDNO");
    return list;
}

// Fills in a table and its columns but no keys, searches or opening order, because the card rows
// come from the query in readServiceCards and the declaration serves as the column list of
// serviceModel_. The order of the pairs is the order in which the columns are appended.
browse::BrowseDeclaration serviceColumns() {
    static const char* const pairs[][2] = {{"SK_GIRISTARIHI", "Giriş Tarihi"},
                                           {"IDNO", "İş Emri No"},
                                           {"PLAKA", "Plaka"},
                                           {"SASINO", "Şasi No"},
                                           {"MODEL", "Model"},
                                           {"MOTORNO", "Motor No"},
                                           {"BOYANO", "Boya"},
                                           {"TRAFIKSIGORTATARIH", "T.Sig.Bit.Tarihi"},
                                           {"EGSOZEMILTARIHI", "Eg.Em.Bit.Tarihi"},
                                           {"KASKO", "Kas.Bit.Tarihi"},
                                           {"SK_KM", "G.KM"},
                                           {"SK_SAAT", "G.Saati"},
                                           {"SK_YAKIT", "Yakıt Durumu"},
                                           {"SK_ARACIGETIREN", "Aracı Getiren"},
                                           {"SK_EMANET", "Emanet"},
                                           {"SK_TAHMINIBITISTARIHI", "Tahmini Bitiş Tar."},
                                           {"SK_TAHMINIBITISSAATI", "Tah.Bit.Saati"},
                                           {"SK_SONRAKIGELISKM", "Sonraki.Geliş Km"},
                                           {"SK_SIGORTATIPI", "Sigorta Durumu"},
                                           {"SK_DOSYANO", "Dosya No"},
                                           {"SK_SIGORTASIRKETI", "Sigorta Şirketi"},
                                           {"SK_HASARTURU", "Hasar Türü"},
                                           {"SK_ACENTE", "Sig.Acente"},
                                           {"SK_POLICENO", "Poliçe No"},
                                           {"SK_HASARTARIHI", "Hasar Tarihi"},
                                           {"SK_IHBARTARIHI", "İhbar Tarihi"},
                                           {"SK_TAHHASARTUTARI", "Tah.Hasar Tutarı"},
                                           {"SK_ISLEMTURU", "İşlem Türü"},
                                           {"SK_EKSPERADI", "Eksper Adı Soyadı"},
                                           {"SK_EKSPERTELEFONU", "Eskper Telefonu"},
                                           {"SK_EKSPERCEPTEL", "Eksper Cep Tel"},
                                           {"SK_DOSYADURUMU", "Dosya Durumu"},
                                           {"SK_ISEMRIDURUMU", "İş Emri Durumu"},
                                           {"SK_MKB_GENELBAKIM", "Genel Bakım"},
                                           {"MKB_MOTOR", "Motor "},
                                           {"MKB_SANSIMAN", "Şanzıman"},
                                           {"MKB_ONDUZEN", "Ön Düzen"},
                                           {"MKB_ARKDADUZEN", "Arka Düzen"},
                                           {"MKB_FRENLER", "Frenler"},
                                           {"MKB_ELEKTRIKSISTEMI", "Elektrik Sistemi"},
                                           {"MKB_KLIMAKALORIFER", "Klima Kalorifer"},
                                           {"MKB_KAROSER", "Karoser"},
                                           {"MKB_GIDER", "Diğer"},
                                           {"MKB_NOT", "Not"},
                                           {"EKP_TAHMINITES_TARIHI", "Tah.Tes.Tarihi"},
                                           {"EKP_TEKNISYENNO", "Teknisyen Adı"},
                                           {"EKP_DANISMAN", "Danışman"},
                                           {"EKP_TRAFIGECIKISTARIHI", "T.Çıkış Tarihi"},
                                           {"EKP_AIRBAG", "Airbag"},
                                           {"EKP_CDCALAR", "CD Çalar"},
                                           {"EKP_MERKEZIKILIT", "Merkezi Kilit"},
                                           {"EKP_TEL_TESISAT", "Tel Tesisat"},
                                           {"EKP_ALARM", "Alarm"},
                                           {"EKP_DERIDOSEME", "Deri Döşeme"},
                                           {"EKP_IMMB", "IMMB"},
                                           {"EKP_KURTARICI", "Kurtarıcı"},
                                           {"EKP_ISTETME", "İstetme"},
                                           {"EKP_ABS", "Abs"},
                                           {"EKP_TRIPTONIK", "Triptonik Bites"},
                                           {"EKP_OTOVITES", "Otomatik Vites"},
                                           {"EKP_LPG", "LPG"},
                                           {"EKP_KLIMA", "Klima"},
                                           {"EKP_SONROF", "Sonrof"},
                                           {"EKP_RADYOTEYP", "Radyo Teyp"},
                                           {"EKP_ENEGELDONANIM", "Enge.için Donanım"},
                                           {"EKP_CAKMAK", "Çakmak"},
                                           {"EKP_EKSPERGELISTARIHI", "Ekspres G.Tarihi"},
                                           {"EKP_NAKIT", "Nakit"},
                                           {"EKP_VISA", "Visa"},
                                           {"EKP_CARI", "Cari"},
                                           {"EKP_KASKO", "Kasko"},
                                           {"EKP_TARFIK", "Trafik"},
                                           {"EKP_OZEL", "Özel"},
                                           {"EKP_SI_ARACHASARDURUMU", "Araç Hasar Durumu"},
                                           {"EKP_SI_MUSTERISIKAYETI", "Müşteri Şikayeti"},
                                           {"EKP_SI_OZELISTEK", "Müşteri Özel İstek"},
                                           {"EKP_HE_YAPILACAKISLEMLER", "Ek Yapılacak İşlemler"},
                                           {"EKP_HE_DEGISEMYEDEKPARCALAR", "Değişen Parçalar"},
                                           {"EKP_HE_NOTLAR", "Notlar"},
                                           {"EKP_HE_DOGRULTMA", "Doğrultma Tut"},
                                           {"EKP_HE_BOYA", "Boya Tut"},
                                           {"EKP_HE_MEKANIK", "Mekanik Tut."},
                                           {"EKP_HE_DOSEME", "Döşeme Tut"},
                                           {"EKP_HE_CAM", "Cam Tut."},
                                           {"EKP_HE_KLIMAGAZI", "Klima Gazı Tut"},
                                           {"EKP_HE_ONDUZEN_BALANS", "Öndüzen Balans Tut"},
                                           {"EKP_HE_ELEKTRIK", "Elektrikçi Tut."},
                                           {"EKP_HE_KURTARICI", "Kurtarıcı Tut."},
                                           {"EKP_HE_TOPLAMISCILIK", "Toplam işçilik"}};
    browse::BrowseDeclaration list;
    list.table = QStringLiteral("serviskarti");
    // The first text of a pair is the column name the row is asked for, the second the heading:
    // {"SK_KM", "G.KM"} puts the value of SK_KM under "G.KM".
    for (const auto& pair : pairs) list.columns.append({s(pair[0]), s(pair[1]), {}});
    return list;
}

// Turns rows keyed by name into rows keyed by position. The order of fields decides the position
// of each value, and entries of a row that fields does not name are left out.
std::shared_ptr<report::MemoryDataset> datasetOf(const std::vector<QVariantMap>& rows,
                                                 const QStringList& fields) {
    auto dataset = std::make_shared<report::MemoryDataset>(fields);
    for (const QVariantMap& row : rows) {
        std::vector<QVariant> values;
        // QVariantMap::value gives an invalid QVariant for a name the row lacks, so each row still
        // has as many values as there are fields. With fields IDNO, SIRKOD, PLAKA and a row
        // holding IDNO 7 alone, the values are 7 and two empty ones, and nothing shifts to the
        // left.
        for (const QString& field : fields) values.push_back(row.value(field));
        dataset->addRow(std::move(values));
    }
    // Without rows the dataset still carries its field names; handedTemplates depends on that to
    // describe the forms without data.
    return dataset;
}

// The caption passes through s() as it may hold Turkish letters, while the object name is read as
// Latin-1 and so has to stay plain ASCII. The parent owns the button.
QPushButton* button(QWidget* parent, const char* caption, const char* name) {
    auto* pushButton = new QPushButton(s(caption), parent);
    pushButton->setObjectName(QString::fromLatin1(name));
    return pushButton;
}

}  // namespace

// serviceColumns_ is initialised ahead of the body because the model created there is given this
// member, not a temporary. The widgets and connections come next, then the layouts, and the first
// read of customers comes last.
ServiceBrowser::ServiceBrowser(session::FormContext& ctx) : ctx_(ctx), serviceColumns_(serviceColumns()) {
    setObjectName(QString::fromLatin1(kServiceBrowserClass));
    setWindowTitle(s("ARAÇ SERVİS KART BİLGİLERİ"));
    // Closing the window deletes it, so it has to be created with new, and no pointer to it may be
    // used once close() has taken effect.
    setAttribute(Qt::WA_DeleteOnClose);
    db::Database& db = code_forms::requireDatabase(ctx);
    customers_ = new browse::BrowserWidget(customerList(), db, ctx.sirketBilgileri().SIRKOD, this);
    customers_->grid()->setObjectName(QStringLiteral("musteriGrid"));
    customers_->setTypingPause(ctx.clock().typingPause());
    serviceModel_ = new browse::RowsModel(serviceColumns_, this);
    serviceGrid_ = new QTableView(this);
    serviceGrid_->setObjectName(QStringLiteral("servisGrid"));
    serviceGrid_->setModel(serviceModel_);
    ui::makeReadOnlyRowGrid(serviceGrid_);

    // Whatever moves the current customer (a click, the arrows, the page keys, a search) shows that
    // customer's service cards, so "DÜZELT" and the prints never pair one customer with another's cards.
    ui::connect(customers_->grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { readServiceCards(); });
    // A click on the row that is already current changes no current row and so emits no
    // currentRowChanged; this connection lets such a click read the cards again. A click that does
    // move the row runs both connections, which costs a second read with the same result.
    ui::connect(customers_->grid(), &QTableView::clicked, this, [this] { readServiceCards(); });

    QPushButton* addCustomerButton = button(this, "KAYIT EKLE", "kayitEkle");
    QPushButton* editCustomerButton = button(this, "KAYIT DÜZELT", "kayitDuzelt");
    QPushButton* printCustomer = button(this, "Müşteri Kabul Formu Yazdır", "musteriKabulYazdir");
    QPushButton* printOrder = button(this, "İş Emri Kabul Formu Yazdır", "isEmriYazdir");
    QPushButton* printExpertise = button(this, "Ekspertiz (Hasar Raporu)", "ekspertizYazdir");
    QPushButton* addCard = button(this, "EKLE", "ekle");
    QPushButton* editCard = button(this, "DÜZELT", "duzelt");
    ui::connect(addCustomerButton, &QPushButton::clicked, this, [this] { addCustomer(); });
    ui::connect(editCustomerButton, &QPushButton::clicked, this, [this] { editCustomer(); });
    ui::connect(addCard, &QPushButton::clicked, this, [this] { addServiceCard(); });
    ui::connect(editCard, &QPushButton::clicked, this, [this] { editServiceCard(); });
    ui::connect(printCustomer, &QPushButton::clicked, this, [this] { print(kCustomerForm); });
    ui::connect(printOrder, &QPushButton::clicked, this, [this] { print(kOrderForm); });
    ui::connect(printExpertise, &QPushButton::clicked, this, [this] { print(kExpertiseForm); });
    // With this policy Qt builds the popup menu from the actions added to the widget, in the order
    // the loop below adds them, so no menu object is needed.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const auto& [caption, file] : {std::pair{s("Müşteri  Formu Dizayn"), kCustomerForm},
                                        std::pair{s("İş Emri Formu Dizayn"), kOrderForm},
                                        std::pair{s("Ekspertiz Hasar Raporu Dizayn"), kExpertiseForm}}) {
        auto* action = new QAction(caption, this);
        // The init-capture copies the path into the handler, which runs long after the loop
        // variable is gone. The form file = file is also needed because C++17 does not let a
        // lambda capture a structured binding by its plain name.
        ui::connect(action, &QAction::triggered, this, [this, file = file] { design(file); });
        addAction(action);
    }

    // The window opens maximised and has no button that closes it: on a screen without a window manager
    // there is no title bar either, so Esc closes it (a key only, the popup menu keeps its three entries).
    auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    ui::connect(leave, &QShortcut::activated, this, [this] { close(); });

    auto* top = new QHBoxLayout;
    for (QPushButton* b : {addCustomerButton, editCustomerButton, printCustomer, printOrder, printExpertise})
        top->addWidget(b);
    top->addStretch();
    // The search stands in the top panel under its own caption: under the customer list, a third of the
    // window, its criterion box and captions left the typed text some thirty pixels.
    QWidget* search = customers_->searchBar();
    // Taking the bar out of its layout does not change its parent; adding it to the group's layout
    // below does. It remains the same widget with the same connections, so typing in it still
    // drives the customer list.
    customers_->layout()->removeWidget(search);
    auto* searchGroup = new QGroupBox(s("Kayıt Arama Kriteri"), this);
    (new QHBoxLayout(searchGroup))->addWidget(search);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchGroup);
    searchRow->addStretch();
    auto* left = new QGroupBox(s("MÜŞTERİ  KABUL"), this);
    (new QVBoxLayout(left))->addWidget(customers_);
    auto* right = new QGroupBox(s("SERVİS  GİRİŞ İŞLEMLERİ"), this);
    auto* rightColumn = new QVBoxLayout(right);
    auto* cardButtons = new QHBoxLayout;
    cardButtons->addWidget(addCard);
    cardButtons->addWidget(editCard);
    cardButtons->addStretch();
    rightColumn->addLayout(cardButtons);
    rightColumn->addWidget(serviceGrid_);
    auto* panels = new QHBoxLayout;
    // The stretch factors 1 and 2 share out the width: of 1500 spare pixels the customer list gets
    // about 500 and the service cards about 1000, within the minimum sizes of both.
    panels->addWidget(left, 1);
    panels->addWidget(right, 2);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addLayout(searchRow);
    column->addLayout(panels);

    // Typing searches nothing until a criterion is chosen.
    if (auto* criterion = search->findChild<QComboBox*>(QStringLiteral("kr")))
        criterion->setCurrentIndex(-1);
    // editCustomer, addServiceCard and editServiceCard open a card and do no reread themselves.
    // This hook is what brings their changes into the two grids.
    ui::onActivate(this, [this] { rereadCustomers(); });
    // The first read comes after the connections, so a row that becomes current during it already
    // reaches readServiceCards. The error is caught here because an exception leaving the
    // constructor would end the window before it exists; as it is, the user sees the message over
    // an empty window.
    try {
        customers_->showOpeningRows();
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

ServiceBrowser::~ServiceBrowser() {
    // The grid reads its columns until it goes: it goes before them.
    delete serviceGrid_;
    // The model is a child of the window and would otherwise be deleted by the QWidget destructor,
    // which runs after the members, serviceColumns_ among them, are gone. Deleting a child by hand
    // also takes it off its parent's list, so it is not deleted twice.
    delete serviceModel_;
}

// The rows start empty and are handed to the model on every path that ends here normally. With no
// current customer, or after a reported database error, the grid is therefore cleared and does not
// keep the cards of the customer before.
void ServiceBrowser::readServiceCards() {
    std::vector<QVariantMap> rows;
    if (const auto customer = customers_->currentRow()) {
        try {
            // The two placeholders are bound in order, company first, then customer. All columns
            // are read because the same rows also feed the forms, which ask for them by name. The
            // order by IDNO puts the lowest card number in row 0, the row editServiceCard falls
            // back on.
            rows = code_forms::requireDatabase(ctx_).rows(
                QStringLiteral(
                    "SELECT * FROM serviskarti WHERE SIRKOD = ? AND MUSTERIIDNO = ? ORDER BY IDNO"),
                {ctx_.sirketBilgileri().SIRKOD, customer->value(QStringLiteral("IDNO"))});
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
    }
    serviceModel_->setRows(std::move(rows));
}

// Read again keeping the current customer where it is still listed.
void ServiceBrowser::rereadCustomers() {
    // Remembered before the refresh, since the refresh replaces the list from which the current
    // row is taken.
    const auto current = customers_->currentRow();
    try {
        customers_->refresh();
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        // After a failed refresh neither the customer choice nor the cards are touched.
        return;
    }
    if (current) {
        const auto& rows = customers_->rows();
        // The row is looked up by customer number because its position can change: if customer 12
        // stood in row 3 and a new row now precedes it, row 4 becomes current. When the number is
        // no longer listed, the loop ends without a match and the current row stays as the refresh
        // left it.
        for (int i = 0; i < int(rows.size()); ++i) {
            if (rows[i].value(QStringLiteral("IDNO")) == current->value(QStringLiteral("IDNO"))) {
                customers_->setCurrentIndex(i);
                break;
            }
        }
    }
    // Called even when the current row did not move, as no signal comes in that case although the
    // cards themselves may have changed. When the row did move, its signal may already have read
    // them.
    readServiceCards();
}

// A request with its default values asks for a new customer. The list is reread as soon as open
// returns, with no check whether anything was stored.
void ServiceBrowser::addCustomer() {
    ctx_.forms().open(QString::fromLatin1(kCustomerCardClass), CustomerCardRequest{});
    rereadCustomers();
}

void ServiceBrowser::editCustomer() {
    const auto customer = customers_->currentRow();
    if (!customer) {
        ctx_.prompter().information(s("Düzeltilecek Bilgi Yok"));
        return;
    }
    // The leading true marks a request for an existing customer, in contrast to the default one in
    // addCustomer. The number travels as a double, which holds whole numbers exactly up to 2^53.
    ctx_.forms().open(QString::fromLatin1(kCustomerCardClass),
                      CustomerCardRequest{true, customer->value(QStringLiteral("IDNO")).toDouble()});
}

// Does not insist on a customer: with none current, MUSTERIIDNO keeps the default of the request
// and the card opens all the same.
void ServiceBrowser::addServiceCard() {
    const auto customer = customers_->currentRow();
    ServiceCardRequest request;
    if (customer)
        request.MUSTERIIDNO = customer->value(QStringLiteral("IDNO")).toDouble();
    ctx_.forms().open(QString::fromLatin1(kServiceCardClass), request);
}

void ServiceBrowser::editServiceCard() {
    const QModelIndex current = serviceGrid_->currentIndex();
    const auto& rows = serviceModel_->rows();
    // Tested before the row is chosen, because the fallback to row 0 below needs at least one
    // card.
    if (rows.empty()) {
        ctx_.prompter().information(s("Düzeltilecek Bilgi Yok"));
        return;
    }
    // The grid shows the model directly, with no sorting proxy between them, so a grid row is also
    // an index into rows. With cards 15, 22 and 31 listed and none current, card 15 opens; with
    // the third row current, row is 2 and card 31 opens.
    const int row = current.isValid() ? current.row() : 0;
    ctx_.forms().open(QString::fromLatin1(kServiceCardClass),
                      ServiceCardRequest{true, rows[row].value(QStringLiteral("IDNO")).toDouble(), 0});
}

// The current customer and its service cards, as the two grids show them.
static report::DataSources printData(const std::optional<QVariantMap>& customer,
                                     const std::vector<QVariantMap>& cards) {
    // Works on copies of the column lists, so the shared table declarations stay as they are. As
    // prepend puts its item in front, adding SIRKOD first and IDNO second gives the order IDNO,
    // SIRKOD, then the card's own columns.
    QStringList customerFields = customerTable().columns;
    customerFields.prepend(QStringLiteral("SIRKOD"));
    customerFields.prepend(QStringLiteral("IDNO"));
    QStringList cardFields = serviceCardTable().columns;
    cardFields.prepend(QStringLiteral("SIRKOD"));
    cardFields.prepend(QStringLiteral("IDNO"));
    report::DataSources data;
    std::vector<QVariantMap> customers;
    if (customer)
        customers.push_back(*customer);
    // Templates reach their data by these two names, and print passes them on unchanged. The
    // customer dataset holds one row or none, the card dataset one row for each card given.
    data.add(QStringLiteral("MUSTERIKABUL"), datasetOf(customers, customerFields));
    data.add(QStringLiteral("SERVISGIRIS"), datasetOf(cards, cardFields));
    return data;
}

// Gives each form its datasets with field names but no rows, so it needs neither the database nor
// a current customer. Using printData here keeps the described fields equal to those print and
// design hand over.
std::vector<report::TemplateHanding> ServiceBrowser::handedTemplates() const {
    std::vector<report::TemplateHanding> handed;
    for (const QString& file : {kCustomerForm, kOrderForm, kExpertiseForm})
        handed.push_back(report::handingOf(file, printData(std::nullopt, {})));
    return handed;
}

// The template is loaded first, so a missing or unreadable one is reported before the database is
// asked. The datasets have to be set before prepare, and the preview follows it.
void ServiceBrowser::print(const QString& file) {
    report::Report report;
    if (const report::Outcome loaded = report.load(file); !loaded) {
        ctx_.prompter().error(loaded.message);
        return;
    }
    std::optional<QVariantMap> customer;
    try {
        // The listed row holds just the fields of the customer list, so the whole record is read
        // afresh for the form. With no current customer the optional stays empty and the form gets
        // a customer dataset without rows.
        if (const auto listed = customers_->currentRow())
            customer = readCustomer(code_forms::requireDatabase(ctx_), ctx_.sirketBilgileri().SIRKOD,
                                    listed->value(QStringLiteral("IDNO")).toDouble());
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    const report::DataSources data = printData(customer, serviceModel_->rows());
    // The names come from data itself, so find is asked only for names it holds before its result
    // is dereferenced.
    for (const QString& name : data.names()) report.setDataset(name, *data.find(name));
    report.prepare();
    report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
}

// The designer gets the same field lists as a print, but the customer values come straight from
// the listed row without a database read. Customer columns that the list does not carry arrive as
// empty values.
void ServiceBrowser::design(const QString& file) {
    report_designer::openReportDesigner(ctx_, file,
                                        printData(customers_->currentRow(), serviceModel_->rows()), this,
                                        report_designer::DesignerMode::Modeless);
}

}  // namespace zitra::vehicle_service
