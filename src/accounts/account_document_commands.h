#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include "session/form_context.h"
#include "session/open_requests.h"

class QWidget;

namespace zitra::accounts {

// A new document of one kind started for the account lists: its caption and key, the family of open
// request its editor reads, the type and the editor's class.
struct DocumentCommand {
    QString caption;
    QKeySequence key;
    QString family;  // "UGFatura", "UGTahsilat", "UGodeme", "UGBorc", "UGAlacak"
    double type = 0;
    QString editorClass;
};

// The nineteen kinds, in menu order; the account pick list and the account cards browser share them.
const QList<DocumentCommand>& documentCommands();

// The fresh open request of a new document: for stock documents the type goes in FISTUR, for the slips in
// their second type, which those editors read as the slip type.
session::DocumentOpenRequest newDocumentRequest(const DocumentCommand& command);

// Adds the commands to the window's menu; each shows disabled while its editor is not registered.
void addDocumentCommands(QWidget* owner, session::FormContext& ctx);

}  // namespace zitra::accounts
