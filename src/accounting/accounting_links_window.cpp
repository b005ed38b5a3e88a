/*
 * Registers a factory that builds a window of five empty tab pages with a save and an exit button
 * and the keys F2 and Escape. The factory ignores its form context, so opening the window needs no
 * data, and the exit button and Escape both end in the window's close.
 */
#include "accounting/accounting_links_window.h"

#include <QPushButton>
#include <QWidget>

#include "browse/keyed_actions.h"
#include "session/form_registry.h"
#include "text/source_text.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::accounting {

using text::s;

void registerAccountingLinksWindow(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kAccountingLinksClass), [](session::FormContext&) -> QWidget* {
        auto* window = new browse::KeyedWindow;
        window->setWindowTitle(s("Muhasebe Bağlantı Ayarları"));
        window->setObjectName(QString::fromLatin1(kAccountingLinksClass));
        // The window is given as parent, so Qt deletes the button together with it.
        auto* save = new QPushButton(s("Kaydet"), window);
        save->setObjectName(s("Kaydet"));
        auto* exit = new QPushButton(s("Çıkış "), window);
        exit->setObjectName(s("Cikis"));
        ui::connect(exit, &QPushButton::clicked, window, &QWidget::close);
        // Under this policy Qt builds the right-click menu from the actions attached to the window
        // itself.
        window->setContextMenuPolicy(Qt::ActionsContextMenu);
        // Nothing is kept here yet, so saving has nothing to write.
        browse::addKeyedAction(window, s("Kaydet"), s("KaydetMenu"), Qt::Key_F2, [] {});
        browse::addKeyedAction(window, s("Çıkış  Esc"), s("CikisMenu"), Qt::Key_Escape,
                               [window] { window->close(); });
        ui::Column{
            ui::Tabs{ui::Tab{s("Satış  Yönetimi"), {ui::st}}, ui::Tab{s("Satınalma Yönetimi"), {ui::st}},
                     ui::Tab{s("Finans Yönetimi"), {ui::st}}, ui::Tab{s("Üretim Yönetimi"), {ui::st}},
                     ui::Tab{s("Duran Varlık Yönetimi"), {ui::st}}}
                .named(s("pages")),
            ui::Row{ui::st, save, exit}}
            .attachTo(window);
        window->resize(700, 450);
        return window;
    });
}

}  // namespace zitra::accounting
