#include "admin/rights_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>
#include <utility>

#include "admin/company_box.h"
#include "admin/form_parts.h"
#include "admin/rights_store.h"
#include "admin/user_code.h"
#include "admin/users.h"
#include "db/change_counter.h"
#include "session/save_read_back.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::admin {

namespace {

using namespace zitra::ui;

Qt::CheckState checkState(int state) {
    switch (state) {
        case kGranted:
            return Qt::Checked;
        case kPartlyGranted:
            return Qt::PartiallyChecked;
        default:
            return Qt::Unchecked;
    }
}

// The rights tree asks for room for a good part of the menu: its few hundred commands are read and ticked
// here, and a tree of a few rows would have to be scrolled line by line.
class RightsTreeView : public QTreeWidget {
  public:
    QSize sizeHint() const override {
        constexpr int kRowsShown = 24;
        return {QTreeWidget::sizeHint().width(),
                kRowsShown * (fontMetrics().lineSpacing() + 4) + 2 * frameWidth()};
    }
};

class RightsForm : public QWidget {
  public:
    explicit RightsForm(session::FormContext& context) : context_(context) {
        setObjectName(QStringLiteral("Tyetkilendirme_y"));
        setWindowTitle(QStringLiteral("Kullanıcı Yetkilendirme"));
        company_ = makeCompanyBox(QStringLiteral("cmbSirket"));
        user_ = new QComboBox;
        user_->setObjectName(QStringLiteral("cmbKullanici"));
        user_->setMinimumContentsLength(20);
        save_ = makeButton(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"));
        close_ = makeButton(QStringLiteral("btnCikis"), QStringLiteral("Çıkış"));
        loading_ = new QLabel(QStringLiteral("Yetki Listesi Yükleniyor, Lütfen Bekleyiniz !"));
        loading_->setObjectName(QStringLiteral("lblYukleniyor"));
        loading_->hide();
        tree_ = new RightsTreeView;
        tree_->setObjectName(QStringLiteral("trvYetki"));
        tree_->setHeaderHidden(true);
        Column{
            Row{"Şirket Adı", company_, "Kullanıcı", user_, save_, close_, st},
            loading_,
            tree_,
        }
            .attachTo(this);
        ui::connect(company_, &QComboBox::currentIndexChanged, this, [this] { companyChosen(); });
        ui::connect(user_, &QComboBox::currentIndexChanged, this, [this] { userChosen(); });
        ui::connect(tree_, &QTreeWidget::itemChanged, this,
                    [this](QTreeWidgetItem* item, int) { clicked(item); });
        ui::connect(save_, &QPushButton::clicked, this, [this] { save(); });
        ui::connect(close_, &QPushButton::clicked, this, &QWidget::close);
        addCommand(this, QStringLiteral("Çıkış"), Qt::Key_Escape, [this] { close(); });
        onActivate(this, [this] { refreshLists(); });
        refreshLists();
    }

  protected:
    // Closed after a save whose commit went unanswered: the user is told whether it stands.
    void closeEvent(QCloseEvent* event) override try {
        succeeded(context_.prompter(), [&] { settleUnansweredSave(); });
        QWidget::closeEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

  private:
    db::Database& db() { return *context_.database(); }

    // Both lists are read again whenever the window comes to the front; the choices stay.
    void refreshLists() {
        succeeded(context_.prompter(), [&] {
            fillCompanyBox(company_, db());
            fillUsers();
        });
    }

    void fillUsers() {
        const QString chosen = user_->currentIndex() < 0 ? QString() : user_->currentData().toString();
        const QSignalBlocker blocker(user_);
        user_->clear();
        const QString company = chosenCompany(company_);
        if (!company.isEmpty())
            for (const User& user : listUsers(db(), company)) user_->addItem(user.name, user.code);
        user_->setCurrentIndex(chosen.isEmpty() ? -1 : user_->findData(chosen));
    }

    // Unsaved clicks would be lost by a reload: the user decides. False keeps the loaded tree.
    bool mayDiscard() {
        if (!rights_.changed())
            return true;
        return context_.prompter().confirm(
            QStringLiteral("Yetkilerde kaydedilmemiş değişiklikler var. Kaydetmeden devam edilsin mi ?"),
            QStringLiteral("Dikkat"));
    }

    void companyChosen() {
        if (chosenCompany(company_) == loadedCompany_)
            return;
        if (!mayDiscard()) {
            chooseCompany(company_, loadedCompany_);
            return;
        }
        // A tree of another company's user must not stay on the screen: a save would write it elsewhere.
        forget();
        succeeded(context_.prompter(), [&] { fillUsers(); });
        const QSignalBlocker blocker(user_);
        user_->setCurrentIndex(-1);
    }

    void userChosen() {
        const QString company = chosenCompany(company_);
        if (company.isEmpty()) {
            context_.prompter().information(QStringLiteral("Bir Şirket Seçmelisiniz !"));
            return;
        }
        const QString code = user_->currentIndex() < 0 ? QString() : user_->currentData().toString();
        if (code.isEmpty() || (code == loadedCode_ && company == loadedCompany_))
            return;
        if (!mayDiscard()) {
            const QSignalBlocker blocker(user_);
            user_->setCurrentIndex(user_->findData(loadedCode_));
            return;
        }
        load(company, code);
    }

    void forget() {
        loadedCompany_.clear();
        loadedCode_.clear();
        rights_ = RightsTree();
        const QSignalBlocker blocker(tree_);
        tree_->clear();
    }

    // By value: the loaded company and code are members that forget() clears.
    void load(QString company, QString code) {
        forget();
        const auto number = userNumber(code);
        if (!number) {
            context_.prompter().error(userCodeMessage(checkUserCode(code)));
            return;
        }
        loading_->show();
        loading_->repaint();
        const bool loaded = succeeded(
            context_.prompter(), [&] { rights_ = RightsTree::fromRows(loadRights(db(), company, *number)); });
        loading_->hide();
        if (!loaded)
            return;
        loadedCompany_ = company;
        loadedCode_ = code;
        loadedNumber_ = *number;
        buildItems();
    }

    void buildItems() {
        const QSignalBlocker blocker(tree_);
        tree_->clear();
        items_.clear();
        const auto& nodes = rights_.nodes();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            auto* item = nodes[i].parent < 0 ? new QTreeWidgetItem(tree_)
                                             : new QTreeWidgetItem(items_[nodes[i].parent]);
            item->setText(0, nodes[i].caption);
            item->setData(0, Qt::UserRole, static_cast<int>(i));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setIcon(0, style()->standardIcon(nodes[i].children.empty() ? QStyle::SP_FileIcon
                                                                             : QStyle::SP_DirIcon));
            items_.push_back(item);
        }
        showStates();
        if (!items_.empty())
            items_.front()->setExpanded(true);
    }

    void showStates() {
        const QSignalBlocker blocker(tree_);
        for (std::size_t i = 0; i < items_.size(); ++i)
            items_[i]->setCheckState(0, checkState(rights_.nodes()[i].state));
    }

    void clicked(QTreeWidgetItem* item) {
        rights_.toggle(item->data(0, Qt::UserRole).toInt());
        showStates();
    }

    // Writes the tree into the rows of the company and user it was loaded for.
    void save() {
        if (loadedCode_.isEmpty()) {
            context_.prompter().information(QStringLiteral("Lütfen Bir Kullanıcı Seçiniz !"));
            return;
        }
        SaveRightsResult result = SaveRightsResult::NoRights;
        if (!succeeded(context_.prompter(), [&] { settleUnansweredSave(); }))
            return;
        if (!saved(context_.prompter(), saves_, rightsPlace(loadedCompany_, loadedNumber_),
                   [&](qlonglong mark) {
                       result = saveRights(db(), loadedCompany_, loadedNumber_, rights_, mark);
                   }))
            return;
        if (result != SaveRightsResult::Saved) {
            context_.prompter().warning(saveRightsMessage(result));
            return;
        }
        context_.prompter().information(saveRightsMessage(result));
        // Read back what was written, so the next save starts from the stored state.
        load(loadedCompany_, loadedCode_);
    }

    // A save whose commit went unanswered is looked for before anything is written again: when it stands, the
    // rows it wrote are the stored ones as that save left them, and the user is told so.
    void settleUnansweredSave() {
        const auto stood = session::readBackSave(context_.prompter(), db(), saves_);
        if (stood && !loadedCode_.isEmpty() &&
            stood->key.value(QStringLiteral("SIRKOD")).toString() == loadedCompany_ &&
            stood->key.value(QStringLiteral("KULLANICI")).toInt() == loadedNumber_)
            rights_.storedWith(stood->counter);
    }

    session::FormContext& context_;
    RightsTree rights_;
    db::OneRowSave saves_;
    std::vector<QTreeWidgetItem*> items_;
    QString loadedCompany_;
    QString loadedCode_;
    int loadedNumber_ = 0;
    QComboBox* company_ = nullptr;
    QComboBox* user_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* loading_ = nullptr;
    QTreeWidget* tree_ = nullptr;
};

}  // namespace

QWidget* createRightsForm(session::FormContext& context) {
    return new RightsForm(context);
}

}  // namespace zitra::admin
