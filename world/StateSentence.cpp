/*
 * Puts the world's state into one translated sentence. The beans are sorted by position first, so
 * the text speaks of left and right whichever bean is A or B. The longer form wraps the whole
 * sentence and adds the picked item.
 */
#include "StateSentence.h"

#include "Translate.h"

#include <algorithm>

namespace tarvik {

namespace {

// Where the walker goes next, by the rule of the walking tick with the beans in order.
std::string Heading(World const& world)
{
    std::int32_t const left = std::min(world.m_beanA, world.m_beanB);
    std::int32_t const right = std::max(world.m_beanA, world.m_beanB);
    // Tested before the threshold, which would otherwise give a walker already on a bean a
    // direction.
    if (world.m_walker == left || world.m_walker == right)
        return Translate(TARVIK_TEXT("State", "kovra 在豆子上"));
    if (left == right)
        return Translate(TARVIK_TEXT("State", "kovra 朝两颗豆子走"));
    // With a threshold of 15, a walker at 14 goes left and one at 15 goes right.
    if (world.m_walker < world.Threshold())
        return Translate(TARVIK_TEXT("State", "kovra 朝左边的豆子走"));
    return Translate(TARVIK_TEXT("State", "kovra 朝右边的豆子走"));
}

}

std::string StateSentence(World const& world)
{
    std::int32_t const left = std::min(world.m_beanA, world.m_beanB);
    std::int32_t const right = std::max(world.m_beanA, world.m_beanB);
    // The drag modes count as stopped too.
    std::string const mode = world.m_mode == ModePlaying ? Translate(TARVIK_TEXT("State", "正在播放"))
                                                         : Translate(TARVIK_TEXT("State", "已停止"));
    return Translate(TARVIK_TEXT("State", "豆子在 %1 和 %2，kovra 在 %3，红线在 %4：%5；速度 %6；%7"),
        { std::to_string(left), std::to_string(right), std::to_string(world.m_walker),
            std::to_string(world.Threshold()), Heading(world), std::to_string(world.m_speed), mode });
}

std::string StateSentence(World const& world, Pick picked)
{
    std::string item;
    switch (picked) {
    case PickBeanA:
        item = Translate(TARVIK_TEXT("State", "豆子 A"));
        break;
    case PickBeanB:
        item = Translate(TARVIK_TEXT("State", "豆子 B"));
        break;
    case PickWalker:
        item = "kovra";
        break;
    }
    // The position is that of the bean itself, not of its sorted place: with A at 300 and B at
    // 100, picking A reports 300.
    return Translate(TARVIK_TEXT("State", "%1；已选中%2，在 %3"),
        { StateSentence(world), item, std::to_string(PickPosition(world, picked)) });
}

}
