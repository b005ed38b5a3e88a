/*
 * Shows the stored record of one pallet, found by its barcode, in read-only fields. The
 * constructor builds those fields from a table of column names and captions and keeps them in
 * fields_; find() reads the pallet and show() fills every field by its column name. Enter in the
 * barcode box and the Sorgula button both lead to find(), differing only in where the focus goes.
 * The window is made directly or through the form registry, with captions chosen by the caller.
 */
#include "weighing/barcode_lookup.h"

#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <iterator>

#include "db/db_error.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "weighing/pallet_store.h"

namespace zitra::weighing {

namespace {

// The column serves twice: as the key into the pallet record and as the field's object name. A
// misspelt one has no value to show.
struct Shown {
    const char* column;
    const char* caption;
};

class Tbarkodsorgu : public QWidget {
  public:
    Tbarkodsorgu(session::FormContext& context, LookupCaptions captions) : context_(context) {
        setObjectName(QStringLiteral("Tbarkodsorgu"));
        setWindowTitle(QStringLiteral("BARKOD SORGULAMA"));
        // The two caption sets differ only for SERTIFIKA and YUKLEMETARIHI; the columns and their
        // order are the same.
        const bool station = captions == LookupCaptions::Station;
        const Shown shown[] = {
            {"GIRISKODU", "GİRİŞ KODU"},
            {"GIRISTARIHI", "TARİH"},
            {"GIRISSAATI", "SAAT"},
            {"PALETNO", "PALETNO"},
            {"PARTNO", "PARTİ NO"},
            {"BOY", "BOY"},
            {"ADET", "PARÇA SAYISI"},
            {"FIRMAADI", "İHRACATÇI"},
            {"MALADI", "ÜRÜN ADI"},
            {"KALITE", "KALİTE"},
            {"CESIT", "ÜRÜN ÇEŞİDİ"},
            {"BURUT", "Bürüt KG"},
            {"DARA", "DARA KG"},
            {"NET", "NET KG"},
            {"PALETDARA", "PALET DARA"},
            {"KASADARA", "KASA DARA"},
            {"UFIRMAADI", "ÜRETİCİ"},
            {"SERTIFIKA", station ? "SERTİFİKA/ BÖLGE" : "BÖLGE"},
            {"BELGENO", "PARTİ /BELGE NO"},
            {"SATICIADI", "MÜŞTERİ TEMSİLCİSİ"},
            {"YUKLEMETARIHI", station ? "YÜKLEME / PAKETLEME TARİHİ" : "YÜKLEME/ PAKETLEME TARİHİ"},
            {"YUKLEMEFISNO", "YÜKLEME/ PAKETLEME FİŞ NO"},
            {"ACIKLAMA", "AÇIKLAMA"}};
        barcode_ = new QLineEdit;
        barcode_->setObjectName(QStringLiteral("BARKODU"));
        // Key presses in the box pass through eventFilter(), as do those in the read-only fields
        // below.
        barcode_->installEventFilter(this);
        banner_ = new QLabel(QStringLiteral("....."));
        banner_->setObjectName(QStringLiteral("banner"));
        QFont font = banner_->font();
        font.setPointSize(font.pointSize() + 8);
        font.setBold(true);
        banner_->setFont(font);
        // The fields are many and all alike: form layouts filled from the list, in two columns side by side
        // so that the window stays within a small screen's height.
        auto* fields = new QWidget;
        auto* columns = new QHBoxLayout(fields);
        columns->setContentsMargins(0, 0, 0, 0);
        QFormLayout* halves[] = {new QFormLayout, new QFormLayout};
        for (QFormLayout* half : halves) columns->addLayout(half);
        // Rounds up so that an odd field goes to the left: 23 entries give (23 + 1) / 2 = 12 on
        // the left, GIRISKODU to BURUT, and 11 on the right.
        const int firstHalf = int((std::size(shown) + 1) / 2);
        int placed = 0;
        for (const Shown& item : shown) {
            QFormLayout* rows = halves[placed++ < firstHalf ? 0 : 1];
            auto* edit = new QLineEdit;
            edit->setObjectName(QString::fromLatin1(item.column));
            edit->setReadOnly(true);
            edit->installEventFilter(this);
            // The order matters: the first entry is where find() puts the focus after Enter.
            fields_.append({QString::fromLatin1(item.column), edit});
            rows->addRow(QString::fromUtf8(item.caption), edit);
        }
        auto* query = new QPushButton(QStringLiteral("Sorgula"));
        query->setObjectName(QStringLiteral("queryButton"));
        auto* again = new QPushButton(QStringLiteral("Yeni Sorgu"));
        again->setObjectName(QStringLiteral("newQueryButton"));
        auto* exit = new QPushButton(QStringLiteral("Çıkış [Esc]"));
        exit->setObjectName(QStringLiteral("exitButton"));
        exit->setShortcut(Qt::Key_Escape);
        ui::connect(query, &QPushButton::clicked, this, [this] { find(false); });
        ui::connect(again, &QPushButton::clicked, this, [this] { clear(); });
        ui::connect(exit, &QPushButton::clicked, this, &QWidget::close);
        using namespace ui;
        Column{banner_, Form{"BARKODU", barcode_}, fields, Row{st, query, again, exit}}.attachTo(this);
    }

  protected:
    // Each showing starts in the barcode box, ready for a scan or typing. Exceptions are caught
    // here because Qt does not support them passing through its event handling.
    void showEvent(QShowEvent* event) override try {
        QWidget::showEvent(event);
        barcode_->setFocus(Qt::OtherFocusReason);
    } catch (...) {
        ui::tellCurrentException();
    }

    // Makes Enter and the arrow keys move between the fields. Returning true swallows the key, so
    // the line edit does not handle it as well.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (event->type() != QEvent::KeyPress)
            return QWidget::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Must be tested before the general Enter rule below, which would only move the focus on
        // without a search.
        if (watched == barcode_ && enter) {
            find(true);
            return true;
        }
        if (enter || key == Qt::Key_Down || key == Qt::Key_Up) {
            // The cast holds because the filter is installed on line edits only.
            auto* field = static_cast<QWidget*>(watched);
            (key == Qt::Key_Up ? field->previousInFocusChain() : field->nextInFocusChain())->setFocus();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    // Searches for the text in the barcode box. With byEnter the focus goes on to the first field,
    // even when the box is empty and nothing is searched; from the button the focus is left alone
    // unless no pallet is found.
    void find(bool byEnter) {
        const QString text = barcode_->text();
        if (text.isEmpty()) {
            if (byEnter)
                fields_.first().second->setFocus();
            return;
        }
        std::optional<PalletRecord> pallet;
        // A failed read is reported with its own message and ends here, so it is not taken for a
        // pallet that does not exist.
        try {
            pallet = findPalletByBarcode(*context_.database(), context_.sirketBilgileri().SIRKOD, text);
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            return;
        }
        if (!pallet) {
            // The kind of the pallet found before would stand above blank fields as if it were this one's.
            show({});
            banner_->clear();
            context_.prompter().information(QStringLiteral("Palet Kaydı BULUNAMADI"));
            // Back to the barcode box, so the next code can be entered at once.
            barcode_->setFocus();
            return;
        }
        show(*pallet);
        // Only FISTUR equal to kRawPallet counts as unprocessed; every other kind gets the second
        // text.
        banner_->setText(numberOf(*pallet, QStringLiteral("FISTUR")) == kRawPallet
                             ? QStringLiteral("İŞLENMEMİŞ MAL PALETİ")
                             : QStringLiteral("HAZIR İŞLENMİŞ MAL"));
        if (byEnter)
            fields_.first().second->setFocus();
    }

    // Fills all fields from the record, formatting by the type of the stored value. A column the
    // record lacks gives empty text, so an empty record blanks the window. The name hides
    // QWidget::show() inside this class; code holding a QWidget pointer still reaches that one.
    void show(const PalletRecord& pallet) {
        for (const auto& [column, edit] : fields_) {
            const QVariant value = pallet.value(column);
            if (value.typeId() == QMetaType::QDate)
                edit->setText(format::formatDate(value.toDate()));
            else if (value.typeId() == QMetaType::QTime)
                edit->setText(format::formatTime(value.toTime()));
            else if (value.typeId() == QMetaType::Double)
                edit->setText(format::formatGeneral(value.toDouble()));
            else
                edit->setText(value.toString());
        }
    }

    void clear() {
        barcode_->clear();
        banner_->clear();
        show({});
        barcode_->setFocus();
    }

    // Held by reference, so the context must outlive the window.
    session::FormContext& context_;
    QLineEdit* barcode_;
    QLabel* banner_;
    QList<std::pair<QString, QLineEdit*>> fields_;
};

}  // namespace

// The window has no parent, so the caller takes care of its lifetime.
QWidget* createBarcodeLookup(session::FormContext& context, LookupCaptions captions) {
    return new Tbarkodsorgu(context, captions);
}

// The captions are fixed at registration: the factory keeps its own copy and uses it for each
// window opened later from this registry.
void registerBarcodeLookup(session::FormRegistry& registry, LookupCaptions captions) {
    registry.registerForm(QString::fromLatin1(kBarcodeLookupClass), [captions](session::FormContext& ctx) {
        return createBarcodeLookup(ctx, captions);
    });
}

}  // namespace zitra::weighing
