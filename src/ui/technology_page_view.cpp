#include "ui/technology_page_view.h"

#include "calc/technology_page.h"
#include "ui/binding.h"
#include "ui/error_box.h"
#include "ui/page_kit.h"
#include "ui/reference_table.h"
#include "ui/rtf_view.h"
#include "ui/step_view.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace tv::ui {

TechnologyPageView::TechnologyPageView(TechnologyPage& page, const Resources& resources,
                                       const Scale& scale, QWidget* parent)
    : QWidget(parent), page_(page), resources_(resources), scale_(scale) {
    auto* layout = new QHBoxLayout(this);
    auto* lists = new QVBoxLayout;
    const std::pair<StepList*, const char*> sideLists[] = {
        {&page_.primarySettlerList, "primarySettlerList"},
        {&page_.aerationList, "aerationList"},
        {&page_.reactorList, "reactorList"},
        {&page_.secondarySettlerList, "secondarySettlerList"}};
    for (const auto& [model, name] : sideLists) {
        QListWidget* list = sideList(30, scale_, this);
        list->setObjectName(QString::fromLatin1(name));
        list->setFixedWidth(scale_.px(kSideColumnWidth));
        list->setFixedHeight(scale_.px(30) * model->count() + 6);
        bind(*model, list);
        // Runs before the list's own choice: the other lists lose their selection.
        StepList* pressed = model;
        onFocus(list->viewport(), {{}, {}, [this, pressed] { page_.pressList(*pressed); }});
        lists->addWidget(list);
    }
    lists->addStretch();
    auto* listsBox = new QWidget(this);
    lists->setContentsMargins(0, 0, 0, 0);
    listsBox->setLayout(lists);
    bind(page_.sideLists, listsBox);
    // The guideline's tables open in the lists' place.
    layout->addWidget(sideColumn(listsBox, {&page_.atvTable}, resources_, scale_, this));

    auto* steps = new QWidget(this);
    auto* stepsLayout = new QVBoxLayout(steps);
    stepsLayout->setContentsMargins(0, 0, 0, 0);
    std::map<int, QWidget*> panels;
    for (CalcStep* step : page_.allSteps()) {
        auto* view = new StepView(*step, scale_, steps);
        panels[step->panel] = view;
        stepsLayout->addWidget(view);
        if (step == &page_.compressor) {
            compressorView_ = new RtfView(view);
            compressorView_->setObjectName(QStringLiteral("compressorSheet"));
            compressorView_->setMinimumHeight(scale_.px(380));
            view->addContent(compressorView_, 1); // the sheet takes the page's height
        }
    }
    for (StepGroup* group : {&page_.reactor.nitrogen, &page_.reactor.volumes, &page_.reactor.oxygen,
                             &page_.reactor.oxic}) {
        auto* view = new StepGroupView(*group, scale_, steps);
        panels[group->panel] = view;
        stepsLayout->addWidget(view);
    }
    ui::bind(page_.steps, panels);
    layout->addWidget(steps, 1);

    const auto load = [this] {
        compressorView_->loadFile(resources_.path(page_.compressorSheet.text()));
    };
    guarded(load);
    follow(page_.compressorLoad, compressorView_, load, false);
}

} // namespace tv::ui
