#include "World.h"

#include <utility>

namespace tarvik {

namespace {

// The walking decision reads the table with bean A as the left bean.
void OrderBeans(World& world)
{
    if (world.m_beanA > world.m_beanB)
        std::swap(world.m_beanA, world.m_beanB);
}

}

Redraw World::WalkTick()
{
    TickReport report;
    return WalkTick(report);
}

Redraw World::WalkTick(TickReport& report)
{
    report.m_eaten = 0;
    if (m_mode != ModePlaying)
        return RedrawNone;

    OrderBeans(*this);
    // The bean under the walker makes way for a new one.
    auto const eat = [&](std::int32_t& bean) {
        bean = PlaceBean();
        ++report.m_eaten;
        if (report.m_placed)
            report.m_placed->push_back(bean);
        // Keep the order after every placement: a new bean on the other side of the remaining
        // one would otherwise invert the choice for the rest of the tick.
        OrderBeans(*this);
    };
    for (std::int32_t step = 0; step < m_speed; ++step) {
        if (m_walker == m_beanA) {
            eat(m_beanA);
        } else if (m_walker == m_beanB) {
            eat(m_beanB);
        } else {
            std::int32_t const threshold = m_threshold[m_beanA][m_beanB];
            std::int32_t const target = m_walker < threshold ? m_beanA : m_beanB;
            m_walker += m_walker < target ? 1 : -1;
        }
    }
    return report.m_eaten > 0 ? RedrawAll : RedrawWalkerBand;
}

}
