/*
 * Fits by scale alone: 200 wide into 100 gives 0.5.
 */
#include "Classes/services/LabelFit.h"

#include "engine/scene/Label.h"

void fitToWidth(engine::Label* label, float width) {
    const float natural = label->getContentSize().width;
    label->setScale(natural > width && width > 0.f ? width / natural : 1.f);
}
