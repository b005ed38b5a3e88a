#pragma once

// Open requests that the main menu and the navigation tree hand to lists of later subsystems, beside the
// shared document and slip requests of session/open_requests.h.

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <vector>

namespace zitra::shell {

// The account balance list opened as "Borçlu Cari Hesaplar" or "Alacaklı Cari Hesaplar": the list takes
// `caption` as its title, chooses `filter` ("Borc" or "Alacak") in its balance filter `KR` as a user would,
// and hides `KR` so the filter cannot be changed. Opened without this request, the list shows `KR` as
// designed.
struct BalanceListRequest {
    QString caption;
    QString filter;
};

// The sales document list opened from the navigation tree: it lists only the logged-in company's documents
// whose type is above `aboveFISTUR` and below `belowFISTUR`, and puts the focus on its grid.
struct SalesDocumentListRequest {
    double aboveFISTUR = 11;
    double belowFISTUR = 80;
};

// The label screen opened from a document window takes its items from the lines of that window, which the
// request names, not from the latest window of its class. `lines` gives the window's lines as they stand
// when it is called (every column by name); the screen checks `source` before it calls it.
struct LabelScreenRequest {
    QPointer<QWidget> source;
    std::function<std::vector<QVariantMap>()> lines;
};

}  // namespace zitra::shell
