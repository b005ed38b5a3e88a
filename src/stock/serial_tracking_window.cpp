/*
 * Looks up a serial across the companies and lists where it was bought and sold. Enter in the
 * serial field runs search, which puts the text into the chosen letter case, hands it to
 * trackSerial and gives the rows to the model behind the grid. Switching a case button only
 * rewrites the field and starts no search. The window changes no data, and it holds the session
 * context by reference, so the context has to outlive it.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "browse/keyed_actions.h"
#include "browse/rows_model.h"
#include "format/turkish_case.h"
#include "session/form_context.h"
#include "stock/serial_store.h"
#include "stock/serial_windows_parts.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::stock {

namespace {

// The field names are plain ASCII and match columns that trackSerial selects; the captions hold
// letters such as ş and ı that Latin-1 lacks, so they go through fromUtf8.
browse::BrowseDeclaration trackingColumns() {
    const char* fields[][2] = {{"ALISFISTAR", "Alış Tarihi"},
                               {"ALISFATNO", "Alış FatNo"},
                               {"ALISSIRA", "Alış Sıra"},
                               {"ALISFIRKOD", "Alış Cari Kodu"},
                               {"ALISFIRMAADI", "Alış Firma Adı"},
                               {"SERINO", "Seri Numarası"},
                               {"MALKODU", "Stok Kodu"},
                               {"MALADI", "Stok Adı"},
                               {"MIKTAR", "Miktar"},
                               {"SATISFISTAR", "Satış Tarihi"},
                               {"SATFATNO", "Satış FatNo"},
                               {"SATISSIRA", "Satış Sıra"},
                               {"SATISFIRKOD", "Satış FirmaKodu"},
                               {"SATISFIRMAADI", "Satış Firma Adı"}};
    browse::BrowseDeclaration list;
    for (const auto& field : fields)
        list.columns << browse::BrowseColumn{QString::fromLatin1(field[0]), QString::fromUtf8(field[1]), {}};
    return list;
}

// "Ürün Seri No Takibi": where a serial was bought and sold, in whichever company.
class SerialTrackingWindow : public browse::KeyedWindow {
  public:
    explicit SerialTrackingWindow(session::FormContext& ctx);
    // This body runs before the members and the child objects go, so the grid is deleted while its
    // model and columns_ still exist.
    ~SerialTrackingWindow() override { delete grid_; }

  private:
    void convert();
    void search();

    session::FormContext& ctx_;
    browse::BrowseDeclaration columns_ = trackingColumns();
    browse::RowsModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLineEdit* serial_ = nullptr;
    QRadioButton* upper_ = nullptr;
    QRadioButton* lower_ = nullptr;
};

SerialTrackingWindow::SerialTrackingWindow(session::FormContext& ctx) : ctx_(ctx) {
    setWindowTitle(QStringLiteral("Ürün Seri No Takibi"));
    serial_ = new QLineEdit(this);
    serial_->setObjectName(QStringLiteral("SeriNo"));
    serial_->setMaxLength(40);
    upper_ = new QRadioButton(QStringLiteral("Tümünü Büyük Harfe Çevir"), this);
    upper_->setObjectName(QStringLiteral("BuyukHarf"));
    upper_->setChecked(true);
    lower_ = new QRadioButton(QStringLiteral("Tümünü Küçük Harfe Çevir"), this);
    lower_->setObjectName(QStringLiteral("KucukHarf"));
    auto* asTyped = new QRadioButton(QStringLiteral("Değişiklik Yapma"), this);
    asTyped->setObjectName(QStringLiteral("Degistirme"));
    // toggled fires for the button switched off as well as for the one switched on; testing the
    // flag makes a change convert the text once. The connections come after setChecked, so the
    // preset upper case triggers nothing here.
    for (QRadioButton* choice : {upper_, lower_, asTyped})
        ui::connect(choice, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                convert();
        });
    model_ = new browse::RowsModel(columns_, this);
    grid_ = serialGrid(this, QStringLiteral("DBGrid1"), model_);
    auto* closeButton = new QPushButton(QStringLiteral("Çıkış (Esc)"), this);
    closeButton->setObjectName(QStringLiteral("Cikis"));
    ui::connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
    browse::addKeyedAction(this, QStringLiteral("Çıkış"), QStringLiteral("CikisMenu"), Qt::Key_Escape,
                           [this] { close(); });
    ui::onEnter(serial_, [this] { search(); });

    ui::Column{ui::Row{QStringLiteral("Ürün Seri No :"), serial_,
                       ui::Group{QStringLiteral("Arama Kriteri"), {ui::Column{upper_, lower_, asTyped}}},
                       ui::st, closeButton},
               grid_}
        .attachTo(this);
    serial_->setFocus();
}

// With upper case chosen, ab12 becomes AB12. With neither button checked the text stays as it is,
// and choosing that option later does not bring back the letters typed before a conversion.
void SerialTrackingWindow::convert() {
    if (upper_->isChecked())
        serial_->setText(format::toUpperTurkish(serial_->text()));
    else if (lower_->isChecked())
        serial_->setText(format::toLowerTurkish(serial_->text()));
}

void SerialTrackingWindow::search() {
    if (serial_->text().isEmpty())
        return;
    // Letters typed since the last switch are not converted yet, so the case is applied here,
    // before the text is compared with SERINO.
    convert();
    model_->setRows(trackSerial(*ctx_.database(), serial_->text()));
    if (model_->rowCount() == 0)
        ctx_.prompter().error(QStringLiteral("Belirtilen Seri No, alışlarda bulunamadı!"));
    // Selecting the whole text lets the next entry replace it, after a hit and after the error
    // message alike.
    serial_->selectAll();
    serial_->setFocus();
}

}  // namespace

QWidget* makeSerialTrackingWindow(session::FormContext& ctx) {
    return new SerialTrackingWindow(ctx);
}

}  // namespace zitra::stock
