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
    if (m_mode != ModePlaying)
        return RedrawNone;

    OrderBeans(*this);
    bool eaten = false;
    for (std::int32_t step = 0; step < m_speed; ++step) {
        if (m_walker == m_beanA) {
            m_beanA = PlaceBean();
            eaten = true;
            // Keep the order after every placement: a new bean on the other side of the remaining
            // one would otherwise invert the choice for the rest of the tick.
            OrderBeans(*this);
        } else if (m_walker == m_beanB) {
            m_beanB = PlaceBean();
            eaten = true;
            OrderBeans(*this);
        } else {
            std::int32_t const threshold = m_threshold[m_beanA][m_beanB];
            std::int32_t const target = m_walker < threshold ? m_beanA : m_beanB;
            m_walker += m_walker < target ? 1 : -1;
        }
    }
    return eaten ? RedrawAll : RedrawWalkerBand;
}

}
