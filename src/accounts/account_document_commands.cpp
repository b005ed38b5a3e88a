/*
 * Holds the table of new documents that can be started for an account and turns its rows into menu
 * actions. addDocumentCommands walks the table and gives each row an action; when triggered, the
 * action has newDocumentRequest build an open request and passes it to the form registry with the
 * editor's class.
 */
#include "accounts/account_document_commands.h"

#include <QAction>

#include "browse/keyed_actions.h"

namespace zitra::accounts {

const QList<DocumentCommand>& documentCommands() {
    using Qt::ALT;
    using Qt::CTRL;
    // Built once, on the first call, and shared by reference afterwards. A row's position also
    // gives its action name, so inserting a row renames the actions after it. Several rows open
    // the same editor and differ only in type: Tcekdetay serves 27, 80, 100 and 26. An empty key
    // leaves the command without a shortcut.
    static const QList<DocumentCommand> commands{
        {"Satış  Faturası", CTRL | Qt::Key_S, "UGFatura", 20, "Tsatisfaturasi"},
        {"Satış İade  Faturası", CTRL | ALT | Qt::Key_I, "UGFatura", 21, "TSATISIADEFATURASI"},
        {"Alış  Faturası", CTRL | Qt::Key_A, "UGFatura", 10, "TALISFATURASI"},
        {"Alış İade  Faturası", CTRL | ALT | Qt::Key_A, "UGFatura", 11, "TALISIADEFATURASIYEN"},
        {"Tahsilat Girişi", CTRL | Qt::Key_T, "UGTahsilat", 22, "TTahsilatGirisi"},
        {"Ödeme Girişi", CTRL | Qt::Key_O, "UGodeme", 23, "TodemeGirisi"},
        {"Kredi  Kartlı  Tahsilat  Girişi", CTRL | Qt::Key_K, "UGTahsilat", 50, "Tkredikartitahsilat"},
        {"Kredi  Kartlı Ödeme Girişi", CTRL | ALT | Qt::Key_K, "UGTahsilat", 51, "Tkredikartiodeme"},
        {"Müşteri Çek  Girişi", CTRL | Qt::Key_M, "UGTahsilat", 27, "Tcekdetay"},
        {"Müşteri Çeki Cari Hesaba Çıkış", CTRL | ALT | Qt::Key_M, "UGTahsilat", 80, "Tcekdetay"},
        {"Müşteri Çeki Bankaya Çıkış", CTRL | ALT | Qt::Key_B, "UGTahsilat", 100, "Tcekdetay"},
        {"Müşteri Senet  Girişi", CTRL | ALT | Qt::Key_S, "UGTahsilat", 29, "Tsenetdetay"},
        {"Firma Çeki (Kendi Çekimiz)", CTRL | Qt::Key_F, "UGTahsilat", 26, "Tcekdetay"},
        {"Firma Senet  Girişi", CTRL | ALT | Qt::Key_F, "UGTahsilat", 28, "Tsenetdetay"},
        {"Cari Borç  Dekontu", CTRL | Qt::Key_B, "UGBorc", 25, "Tborcdekont"},
        {"Cari Alacak Dekontu", {}, "UGAlacak", 24, "Talacakdekont"},
        {"Cari Virman", CTRL | Qt::Key_V, "UGBorc", 30, "Tcarivirmangirisi"},
        {"Gelen Havale", CTRL | Qt::Key_G, "UGTahsilat", 52, "Tgelenhavele"},
        {"Gönderilen Havale", CTRL | ALT | Qt::Key_G, "UGTahsilat", 53, "Tgonderilenhavale"},
    };
    return commands;
}

session::DocumentOpenRequest newDocumentRequest(const DocumentCommand& command) {
    session::DocumentOpenRequest request;
    // The family decides alone: type 20 under UGFatura sets FISTUR to 20, while type 22 under
    // UGTahsilat sets SourceFISTUR to 22. The other field keeps its default.
    if (command.family == QLatin1String("UGFatura"))
        request.FISTUR = command.type;
    else
        request.SourceFISTUR = command.type;
    return request;
}

void addDocumentCommands(QWidget* owner, session::FormContext& ctx) {
    for (int i = 0; i < documentCommands().size(); ++i) {
        const DocumentCommand& command = documentCommands().at(i);
        // The actions are named belge0, belge1 and so on. The lambda copies the command but holds
        // ctx by reference, so ctx must outlive the owner's actions. The request is built at each
        // trigger, whereas isRegistered is asked here, while the menu is filled.
        browse::addKeyedAction(
            owner, command.caption, QStringLiteral("belge%1").arg(i), command.key,
            [&ctx, command] { ctx.forms().open(command.editorClass, std::any(newDocumentRequest(command))); },
            ctx.forms().isRegistered(command.editorClass));
    }
}

}  // namespace zitra::accounts
