#include "documents/purchase-slip/log_viewer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "browse/browser_widget.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "text/source_text.h"
#include "ui/layout_builder.h"

namespace zitra::documents {

namespace {

using text::s;

class LogViewer : public QWidget {
  public:
    explicit LogViewer(session::FormContext& ctx) {
        setObjectName(QString::fromLatin1(kLogViewerClass));
        setWindowTitle(s("Stok Kartı ve Alış Faturası Log Bilgisi"));
        setAttribute(Qt::WA_DeleteOnClose);
        browser_ = new browse::BrowserWidget(logViewerList(), *ctx.database(), ctx.sirketBilgileri().SIRKOD);
        // The list has no search of its own: the grid finds a typed text by itself.
        browser_->searchEdit()->hide();
        if (auto* kinds = browser_->findChild<QComboBox*>(s("kr")))
            kinds->hide();
        browser_->grid()->setObjectName(s("cxGrid1"));
        ui::Column{browser_}.attachTo(this);
        browser_->showOpeningRows();
    }

  private:
    browse::BrowserWidget* browser_ = nullptr;
};

}  // namespace

browse::BrowseDeclaration logViewerList() {
    browse::BrowseDeclaration list;
    list.table = s("log");
    list.columns = {{"TARIH", s("Tarih")}, {"SAAT", s("Saat")},         {"EKRAN", s("Ekran")},
                    {"DURUM", s("Durum")}, {"ACIKLAMA", s("Açıklama")}, {"KULLANICI", s("Kullanıcı")}};
    list.fields = {"SIRKOD", "TARIH", "SAAT", "EKRAN", "DURUM", "ACIKLAMA", "KULLANICI"};
    // The table has no key of its own: the rows are ordered by every column, so pages neither repeat nor
    // skip a row that differs from its neighbours.
    list.keyColumns = {"TARIH", "SAAT", "EKRAN", "DURUM", "KULLANICI", "ACIKLAMA"};
    return list;
}

void registerLogViewer(session::FormRegistry& registry) {
    registry.registerForm(
        QString::fromLatin1(kLogViewerClass),
        [](session::FormContext& ctx, const std::any&) -> QWidget* { return new LogViewer(ctx); });
}

}  // namespace zitra::documents
