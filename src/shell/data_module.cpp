#include "shell/data_module.h"

#include "db/db_error.h"
#include "shell/grid_helpers.h"
#include "shell/lookup_datasets.h"

namespace zitra::shell {

TKaynak::TKaynak(session::FormContext& ctx, QObject* parent) : QObject(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("Kaynak"));
    for (const LookupDataset& d : lookupDatasets()) {
        auto* model = new db::QueryModel(this);
        model->setObjectName(d.name);
        entries_.insert(d.name, Entry{&d, model, {}});
        if (!d.dataSource.isEmpty())
            dataSources_.insert(d.dataSource, d.name);
    }
}

TKaynak::Entry* TKaynak::entry(const QString& name) {
    auto it = entries_.find(name);
    if (it == entries_.end())
        it = entries_.find(dataSources_.value(name));
    return it == entries_.end() ? nullptr : &*it;
}

QAbstractItemModel* TKaynak::lookup(const QString& datasetName) {
    return model(datasetName);
}

db::QueryModel* TKaynak::model(const QString& datasetName) {
    Entry* e = entry(datasetName);
    return e ? e->model : nullptr;
}

void TKaynak::reopen(const QString& datasetName) {
    Entry* e = entry(datasetName);
    if (!e)
        throw db::DbError(QStringLiteral("Bilinmeyen veri kümesi: %1").arg(datasetName));
    db::Database* database = ctx_.database();
    if (!database)
        throw db::DbError(QStringLiteral("Veritabanı bağlantısı yok"));
    // A parameter nobody set yet (no company before the login) is NULL and matches no row.
    QVariantList values;
    for (const QString& name : e->dataset->parameters) values.append(e->parameters.value(name));
    e->model->setQuery(database->exec(e->dataset->sql, values, db::Database::Results::Scrollable));
    while (e->model->canFetchMore()) e->model->fetchMore();
}

void TKaynak::reopenWith(const QString& datasetName, const QVariantMap& parameters) {
    Entry* e = entry(datasetName);
    if (e) {
        for (auto it = parameters.begin(); it != parameters.end(); ++it)
            e->parameters.insert(it.key(), it.value());
    }
    reopen(datasetName);
}

void TKaynak::openForLogin() {
    for (const QString& name : loginDatasets()) reopen(name);
}

void TKaynak::reopenForCompany() {
    const session::TSirketBilgileri& login = ctx_.sirketBilgileri();
    for (Entry& e : entries_) {
        const QStringList& names = e.dataset->parameters;
        if (names.contains(QLatin1String("XSIRKOD")))
            e.parameters.insert(QStringLiteral("XSIRKOD"), login.SIRKOD);
        if (names.contains(QLatin1String("XDONEM"))) {
            e.parameters.insert(QStringLiteral("XDONEM"), login.DONEM);
            e.parameters.insert(QStringLiteral("XDONEMKODU"), login.DONEMKODU);
        }
    }
    for (const QString& name : companyReopenOrder()) reopen(name);
}

}  // namespace zitra::shell
