// One whole design of a plant with the denitrification chamber, from the project information to the
// phosphorus page, the recalculation and the save, done twice in the window: by the keyboard alone
// and by mouse clicks alone. Both walks follow one table of moves, and after each checked move the
// window's design is compared with the same design computed on the model.
#include "../support/design_builder.h"
#include "calc/main_form.h"
#include "project/project_file.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTemporaryDir>

using namespace tv;
using tv::testing::WindowFixture;

namespace {

// The texts every step of a list shows as its results: what the designer reads on the way.
QString shown(const std::vector<CalcStep*>& steps) {
    QStringList texts;
    for (const CalcStep* step : steps)
        texts << step->title + QStringLiteral(": ") + step->lastTexts().join(QLatin1Char(' '));
    return texts.join(QLatin1Char('\n'));
}
QString shown(StepGroup& group) {
    std::vector<CalcStep*> steps;
    for (CalcStep& step : group.steps)
        steps.push_back(&step);
    return shown(steps);
}
QString number(double x) {
    return QString::number(x, 'g', 17);
}

using Check = std::function<QString(TMainForm&)>;

struct Move {
    enum Kind { Type, Press, Tick, Recalculate, Save } kind;
    // The visible widget acted on: its object name, or "groupN/k/name" for a widget of the k-th
    // step of a biological-reactor group.
    QString target;
    QString text;     // typed, or the category row ticked
    const char* what; // the check after the move
    Check value;      // compared between the window's design and the model's

    Move(Kind k, QString t = {}, QString typed = {}, const char* w = nullptr, Check v = {})
        : kind(k), target(std::move(t)), text(std::move(typed)), what(w), value(std::move(v)) {}
};

Move type(const char* target, const char* text) {
    return {Move::Type, QString::fromUtf8(target), QString::fromUtf8(text)};
}
Move press(const char* target, const char* what = nullptr, Check value = {}) {
    return {Move::Press, QString::fromLatin1(target), {}, what, std::move(value)};
}
// A reactor group step by step as the designer reads it: a step's typed values, its "Oblicz",
// then the next step; at the end the group's "Dalej >".
struct Typed {
    int step;
    const char* field;
    const char* text;
};
void computeGroup(std::vector<Move>& moves, int panel, std::initializer_list<int> steps,
                  std::initializer_list<Typed> typed, Check value) {
    const auto in = [panel](int step, const char* name) {
        return QStringLiteral("group%1/%2/%3").arg(panel).arg(step).arg(QLatin1String(name));
    };
    for (int k : steps) {
        for (const Typed& t : typed)
            if (t.step == k)
                moves.emplace_back(Move::Type, in(k, t.field), QString::fromUtf8(t.text));
        moves.emplace_back(Move::Press, in(k, "compute0"));
    }
    moves.push_back(press(QStringLiteral("next%1").arg(panel).toLatin1(), "reactor group", value));
}

// The design's values, typed in the window and set on the model alike: a settlement of 100
// inhabitants at 200 dm3/d (20 m3/d) with the denitrification chamber: KLAROVIT KV-160 DN.
constexpr struct {
    const char* topic = "Osiedle";
    const char* investor = "Gmina Żółkiewka";
    int category = 5; // "Domy i budynki mieszkalne"
    const char* qjui = "200";
    const char* LUi = "100";
    const char* Nd = "1.3";
    const char* T = "16";
    const char* Nh = "2";
    const char* SeBZT5 = "25";   // nitrogen in the sludge, the treated sewage's BZT5
    const char* deltaXi = "0.8"; // excess sludge per BZT5 load, read from the guideline
    const char* volume = "12";   // the reactor's total volume
    const char* anoxic = "0.3";  // the anoxic part of it
} kDesign;

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

void designOnTheModel(TMainForm& f) {
    f.start.infoField(&InformacjeOgolne::Temat_projektu).setText(u8(kDesign.topic));
    f.start.infoField(&InformacjeOgolne::Inwestor).setText(u8(kDesign.investor));
    tv::testing::DesignBuilder(f)
        .category(kDesign.category, kDesign.qjui, kDesign.LUi)
        .nd(kDesign.Nd)
        .t(kDesign.T)
        .nh(kDesign.Nh)
        .chamber(true)
        .seBZT5(kDesign.SeBZT5)
        .deltaXi(kDesign.deltaXi)
        .sludgeAge(kDesign.volume)
        .anoxicShare(kDesign.anoxic)
        .computeAll();
}

// The same design as the designer makes it in the window.
std::vector<Move> designMoves() {
    std::vector<Move> m = {
        type("Temat projektu", kDesign.topic),
        type("Inwestor", kDesign.investor),
        press("goToCalculations"),
        {Move::Tick, QStringLiteral("categories"), QString::number(kDesign.category)},
        type("qjui", kDesign.qjui),
        type("LUi", kDesign.LUi),
        press("next0", "Qd,śr",
              [](TMainForm& f) { return number(f.projekt.Dobor_oczyszczalni.Q_d_sr); }),
        type("ndDaily", kDesign.Nd),
        press("next1", "Qd,max",
              [](TMainForm& f) { return number(f.projekt.Dobor_oczyszczalni.Q_d_max); }),
        type("T", kDesign.T),
        press("next2", "Qh,śr",
              [](TMainForm& f) { return number(f.projekt.Dobor_oczyszczalni.Q_h_sr); }),
        type("nhHourly", kDesign.Nh),
        press("next3", "Qh,max",
              [](TMainForm& f) { return number(f.projekt.Dobor_oczyszczalni.Q_h_max); }),
        press("dobierz"),
        press("tak", "the model with its chamber",
              [](TMainForm& f) {
                  const DoborOczyszczalni& d = f.projekt.Dobor_oczyszczalni;
                  return f.catalogue.model(d.NrZbiornika).nazwa +
                         QStringLiteral(" %1").arg(d.KomoraDN);
              }),
        press("continue"),
        press("next59", "raw-sewage loads",
              [](TMainForm& f) {
                  QStringList sj;
                  for (const auto& p : f.projekt.Zanieczyszczenia.pollutants)
                      sj << number(p.Sj);
                  return sj.join(QLatin1Char(' '));
              }),
    };
    for (int k = 0; k < kPollutantCount; ++k)
        m.push_back(press("compute57"));
    m.push_back(press("applyAdvice")); // the phosphorus over its limit: PIX dosing
    m.push_back(press("next57", "required efficiency", [](TMainForm& f) {
        QStringList h;
        for (const auto& p : f.projekt.Zanieczyszczenia.pollutants)
            h << number(p.h);
        return h.join(QLatin1Char(' ')) +
               QStringLiteral(" PIX %1").arg(f.projekt.Zanieczyszczenia.zastosowanoPIX);
    }));
    m.push_back(press("next58"));
    // A step of two rows shows the model's result once its second row has run.
    for (const char* next : {"next4", "next5"}) {
        m.push_back(press(next));
        m.push_back(press(next, "primary settler", [next](TMainForm& f) {
            TechnologyPage& t = f.technology;
            return shown({next == std::string("next4") ? &t.flowTime : &t.hydraulicLoad});
        }));
    }

    // The sixth step of the nitrogen group runs with the first and has no "Oblicz".
    computeGroup(m, kReactorFirstPanel, {0, 1, 2, 3, 4, 6},
                 {{0, "in0_1", kDesign.SeBZT5}, {6, "in0_0", kDesign.deltaXi}},
                 [](TMainForm& f) { return shown(f.technology.reactor.nitrogen); });
    computeGroup(m, kReactorFirstPanel + 1, {0, 1, 2, 3, 4, 5, 6},
                 {{0, "in0_0", kDesign.volume}, {1, "in0_0", kDesign.anoxic}},
                 [](TMainForm& f) { return shown(f.technology.reactor.volumes); });
    computeGroup(m, kReactorFirstPanel + 2, {0, 1, 2}, {},
                 [](TMainForm& f) { return shown(f.technology.reactor.oxygen); });
    computeGroup(m, kReactorFirstPanel + 3, {0, 1}, {},
                 [](TMainForm& f) { return shown(f.technology.reactor.oxic); });

    // The compressor, the secondary settler and the sludge page: each step's "Dalej >", then
    // the step's results.
    const std::pair<const char*, CalcStep& (*)(TMainForm&)> steps[] = {
        {"next53", [](TMainForm& f) -> CalcStep& { return f.technology.compressor; }},
        {"next95", [](TMainForm& f) -> CalcStep& { return f.technology.surfaceLoad; }},
        {"next96", [](TMainForm& f) -> CalcStep& { return f.technology.settlingTime; }},
        {"next100", [](TMainForm& f) -> CalcStep& { return f.technology.solidsLoad; }},
        {"next13", [](TMainForm& f) -> CalcStep& { return f.sludge.rawSludge; }},
        {"next14", [](TMainForm& f) -> CalcStep& { return f.sludge.rawSludgeVolume; }},
        {"next16", [](TMainForm& f) -> CalcStep& { return f.sludge.excessSludge; }},
        {"next17", [](TMainForm& f) -> CalcStep& { return f.sludge.excessSludgeVolume; }},
        {"next24", [](TMainForm& f) -> CalcStep& { return f.sludge.thickenedSludge; }},
        {"next27", [](TMainForm& f) -> CalcStep& { return f.sludge.tankFill; }},
    };
    for (const auto& [next, step] : steps)
        m.push_back(press(next, next, [step = step](TMainForm& f) { return shown({&step(f)}); }));

    m.push_back(press("compute1", "coagulant dose",
                      [](TMainForm& f) { return shown({&f.phosphorus.dose}); }));
    m.push_back(press("next1"));
    m.push_back(press("compute2", "coagulant amount", [](TMainForm& f) {
        return shown({&f.phosphorus.amount}) + QLatin1Char(' ') +
               number(f.projekt.Usuwanie_fosforu.QPIX);
    }));
    // After "Przelicz wszystko" every step shows what the model's design shows, and the file
    // to be saved is the model's, byte for byte.
    m.push_back({Move::Recalculate, {}, {}, "after \"Przelicz wszystko\"", [](TMainForm& f) {
                     return shown(f.allSteps()) + QLatin1Char('\n') +
                            QString::fromLatin1(project::ProjectFiles(f).currentBytes());
                 }});
    m.push_back({Move::Save});
    return m;
}

// The walks at the smallest screen the program is made for and at the common 1280×1024.
class WholeDesign : public WindowFixture, public ::testing::WithParamInterface<QSize> {
protected:
    WholeDesign() : WindowFixture(GetParam()) {}

    TMainForm want{QDate(2026, 12, 14)};
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("osiedle.xml"));

    void SetUp() override {
        WindowFixture::SetUp();
        designOnTheModel(want);
        ASSERT_EQ(want.catalogue.model(want.projekt.Dobor_oczyszczalni.NrZbiornika).nazwa,
                  QStringLiteral("KLAROVIT KV-160 DN"));
        window.setFileDialogs({}, [this] { return path; });
    }

    // The visible widget a move acts on.
    QWidget* target(const QString& name) {
        const QStringList parts = name.split(QLatin1Char('/'));
        if (parts.size() == 3) {
            auto* group = window.findChild<QWidget*>(parts[0]);
            if (!group)
                return nullptr;
            // Each step of a group stands in a frame of its own, in the group's order.
            QList<QFrame*> steps;
            for (QFrame* f : group->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
                if (f->metaObject() == &QFrame::staticMetaObject)
                    steps << f;
            const int k = parts[1].toInt();
            QWidget* w = k < steps.size() ? steps[k]->findChild<QWidget*>(parts[2]) : nullptr;
            return w && w->isVisible() ? w : nullptr;
        }
        for (QWidget* w : window.findChildren<QWidget*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }

    QString shownButtons() {
        QStringList names;
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->isVisible())
                names << b->objectName() + QLatin1Char('"') + b->text() + QLatin1Char('"');
        return names.join(QLatin1Char(' '));
    }

    // Walks the table with `act` doing each move as the user would; after each checked move the
    // window's design must equal the model's.
    void walk(const std::function<void(const Move&, QWidget*)>& act) {
        for (const Move& move : designMoves()) {
            QWidget* w = move.target.isEmpty() ? nullptr : target(move.target);
            if (!move.target.isEmpty()) {
                ASSERT_NE(w, nullptr) << "no visible " << move.target.toStdString()
                                      << "; shown: " << shownButtons().toStdString();
            }
            act(move, w);
            if (::testing::Test::HasFatalFailure())
                return;
            // The designer always sees where the keyboard goes on.
            EXPECT_TRUE(focus() && focus()->isVisible())
                << "after " << move.target.toStdString() << " the focus is on "
                << (focus() ? focus()->objectName().toStdString() : std::string("nothing"));
            ASSERT_TRUE(errors.isEmpty()) << move.target.toStdString() << ": "
                                          << errors.join(QLatin1Char('\n')).toStdString();
            if (move.value) {
                EXPECT_EQ(move.value(form).toStdString(), move.value(want).toStdString())
                    << move.what;
            }
        }
        EXPECT_TRUE(form.projekt.projektZapisany);
        EXPECT_TRUE(QFileInfo::exists(path));
    }

    // Keyboard: Tab until the widget has the focus.
    void tabTo(QWidget* w) {
        for (int k = 0; k < 300 && focus() != w; ++k)
            key(Qt::Key_Tab);
        ASSERT_EQ(focus(), w) << "Tab does not reach " << w->objectName().toStdString()
                              << ", stays on " << focusName().toStdString();
    }

    // Mouse: the widget scrolled into view with the wheel, then a click at its centre.
    // The click goes to whatever the window shows at that place, which must be the widget.
    void clickAt(QWidget* w) { clickAt(w, w->rect().center()); }
    void clickAt(QWidget* w, QPoint local) {
        QCoreApplication::processEvents(); // the window laid out as the designer sees it
        auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("pageScroll"));
        if (scroll && scroll->widget()->isAncestorOf(w))
            scroll->ensureWidgetVisible(w);
        const QPoint at = w->mapTo(&window, local);
        QWidget* hit = window.childAt(at);
        ASSERT_TRUE(hit == w || w->isAncestorOf(hit))
            << w->objectName().toStdString() << " is not under the pointer, "
            << (hit ? hit->objectName().toStdString() : std::string("nothing")) << " is";
        // The pointer stays where it was pressed while the window handles the press (a field
        // that loses the focus may close its table); the release goes where the pointer is now.
        QTest::mousePress(hit, Qt::LeftButton, {}, hit->mapFrom(&window, at));
        QCoreApplication::processEvents();
        QTest::mouseRelease(hit, Qt::LeftButton, {}, hit->mapFrom(&window, at));
    }
    void menuCommand(const QString& menuText, const QString& item) {
        for (QAction* a : window.menuBar()->actions()) {
            if (a->text() != menuText)
                continue;
            QTest::mouseClick(window.menuBar(), Qt::LeftButton, {},
                              window.menuBar()->actionGeometry(a).center());
            QMenu* menu = a->menu();
            if (!QTest::qWaitForWindowExposed(menu))
                break;
            for (QAction* b : menu->actions())
                if (b->text() == item) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(b).center());
                    return;
                }
        }
        ADD_FAILURE() << "no menu command " << item.toStdString();
    }
};

} // namespace

TEST_P(WholeDesign, ByTheKeyboardAlone) {
    walk([this](const Move& move, QWidget* w) {
        switch (move.kind) {
        case Move::Type:
            tabTo(w);
            typeOver(move.text);
            break;
        case Move::Press:
            tabTo(w);
            key(Qt::Key_Return);
            break;
        case Move::Tick: {
            tabTo(w);
            const int row = move.text.toInt();
            while (form.flows.categories.selected() < row)
                key(Qt::Key_Down);
            key(Qt::Key_Space);
            break;
        }
        case Move::Recalculate:
            key(Qt::Key_F9);
            break;
        case Move::Save:
            key(Qt::Key_S, Qt::ControlModifier);
            break;
        }
    });
}

TEST_P(WholeDesign, ByMouseClicks) {
    walk([this](const Move& move, QWidget* w) {
        switch (move.kind) {
        case Move::Type:
            clickAt(w);
            key(Qt::Key_A, Qt::ControlModifier);
            typeText(move.text);
            break;
        case Move::Press:
            clickAt(w);
            break;
        case Move::Tick: { // the tick box, then the entry to show its values
            auto* list = qobject_cast<QListWidget*>(w);
            ASSERT_NE(list, nullptr);
            const QRect r = list->visualItemRect(list->item(move.text.toInt()));
            clickAt(list->viewport(), QPoint(r.left() + 6, r.center().y()));
            clickAt(list->viewport(), r.center());
            break;
        }
        case Move::Recalculate:
            menuCommand(QStringLiteral("&Obliczenia"), QStringLiteral("&Przelicz wszystko"));
            break;
        case Move::Save:
            menuCommand(QStringLiteral("&Projekt"), QStringLiteral("&Zapisz"));
            break;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, WholeDesign,
                         ::testing::Values(QSize(1024, 768), QSize(1280, 1024)),
                         [](const ::testing::TestParamInfo<QSize>& size) {
                             return std::to_string(size.param.width()) + "x" +
                                    std::to_string(size.param.height());
                         });
