<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Guide</name>
    <message>
        <source>游戏：一条有 %1 个位置的直线上有两颗豆子和 kovra。kovra 每一步走一格，走向其中一颗豆子；吃掉它以后，一颗新豆子随机落在任意位置。目标：长期来看，平均每吃一颗豆子走的步数最少。红线就是策略：kovra 在红线左边就去左边的豆子，在红线上或右边就去右边的豆子。每一对豆子都有自己的红线。</source>
        <translation>The game: a line of %1 positions holds two beans and the walker, kovra. Each step kovra moves one position towards one of the beans; once it eats one, a new bean lands at a random position. The goal: the fewest steps per bean eaten, in the long run. The red line is the strategy: left of it kovra heads for the left bean, on it or right of it for the right bean. Every pair of beans has a red line of its own.</translation>
    </message>
    <message>
        <source>红线为什么在这里</source>
        <translation>Why the red line is here</translation>
    </message>
    <message>
        <source>画面中的两颗豆子 a &lt; b。横轴：kovra 的位置 w。纵轴：从 w 出发以后还要走的期望步数（相对值，单位是步）：先走到一颗豆子，再加上站在那里、另一颗豆子在等时以后的期望步数。kovra 去较低的那条线的豆子；两条线相交处就是红线。</source>
        <translation>The scene&apos;s two beans, a &lt; b. Across: kovra&apos;s position w. Up: the steps still to be expected from w on (relative values, in steps): the steps to one bean, plus what is still to come standing there with the other bean waiting. Kovra heads for the bean whose line is lower; where the two lines cross is the red line.</translation>
    </message>
    <message>
        <source>kovra 的位置 w</source>
        <translation>kovra&apos;s position w</translation>
    </message>
    <message>
        <source>以后的期望步数（相对，步）</source>
        <translation>steps still to come (relative, steps)</translation>
    </message>
    <message>
        <source>去豆子 %1</source>
        <translation>heading for bean %1</translation>
    </message>
    <message>
        <source>图：豆子 %1 和 %2，两条线在 %3 相交，红线在 %4，中点 %5</source>
        <translation>Chart: beans %1 and %2, the two lines cross at %3, the red line is at %4, the midpoint at %5</translation>
    </message>
    <message>
        <source>正在计算当前策略以后的期望步数……</source>
        <translation>Computing the steps to come under the table in use…</translation>
    </message>
    <message>
        <source>豆子 %1 和 %2 之间没有位置，kovra 无须选择。</source>
        <translation>No position lies between beans %1 and %2: kovra has nothing to choose.</translation>
    </message>
    <message>
        <source>红线在 %1，比中点 %2 靠右 %3 格：站在豆子 %4 上、豆子 %5 在等，比反过来以后少走 %6 步，所以过了中点 kovra 仍先去豆子 %4。%6 步的一半是 %7 格，按红线的取整规则就是 %3 格。</source>
        <translation>The red line lies at %1, %3 positions right of the midpoint %2: standing on bean %4 with bean %5 waiting leaves %6 fewer steps to come than the other way round, so past the midpoint kovra still heads for bean %4 first. Half of %6 steps is %7 positions, which the red line&apos;s rounding makes %3.</translation>
    </message>
    <message>
        <source>红线在 %1，比中点 %2 靠左 %3 格：站在豆子 %4 上、豆子 %5 在等，比反过来以后少走 %6 步，所以未到中点 kovra 就先去豆子 %4。%6 步的一半是 %7 格，按红线的取整规则就是 %3 格。</source>
        <translation>The red line lies at %1, %3 positions left of the midpoint %2: standing on bean %4 with bean %5 waiting leaves %6 fewer steps to come than the other way round, so short of the midpoint kovra already heads for bean %4 first. Half of %6 steps is %7 positions, which the red line&apos;s rounding makes %3.</translation>
    </message>
    <message>
        <source>红线在中点 %1：两种先后顺序以后的期望步数只差 %2 步，它的一半 %3 格不足以把红线移动一格。</source>
        <translation>The red line lies on the midpoint %1: the two orders leave steps to come that differ by only %2; half of it, %3 positions, does not move the line by a whole position.</translation>
    </message>
    <message>
        <source>这张表的红线在 %1，但按它自己以后的期望步数，两条线在 %2 相交：红线放在 %3 会更好，这张表在这里不是最优的。</source>
        <translation>This table&apos;s red line lies at %1, but by its own steps to come the two lines cross at %2: the line would do better at %3, so here the table is not the optimum.</translation>
    </message>
    <message>
        <source>长期平均每吃一颗豆子走的步数，由这张表精确算出（不是模拟），只显示误差范围保证的位数。</source>
        <translation>Steps per bean eaten in the long run, computed exactly from the table (not simulated); only the digits its error bounds guarantee are shown.</translation>
    </message>
    <message>
        <source>比最优策略平均每颗豆子多走的步数。</source>
        <translation>How many more steps per bean than the optimal strategy.</translation>
    </message>
    <message>
        <source>上面画面里这次游戏实际的平均步数，随豆子的位置随机起伏。</source>
        <translation>The mean of this session&apos;s play in the scene above; it wanders with where the beans happen to land.</translation>
    </message>
    <message>
        <source>0 步（与最优之差小于 %1）</source>
        <translation>0 steps (within %1 of the optimum)</translation>
    </message>
    <message>
        <source>求解用值迭代：每一次“扫描”把每个状态以后的期望步数更新一遍。每次扫描后，最优策略的平均每颗豆子步数一定在“下界”和“上界”之间；“差距”是两者之差，小于 1e-9 步时求解结束。</source>
        <translation>The solve runs value iteration: each “sweep” updates the steps to come of every state once. After each sweep the optimal strategy&apos;s mean steps per bean is certain to lie between the “lower” and the “upper” bound; the “gap” is their difference, and the solve ends once it is below 1e-9 steps.</translation>
    </message>
    <message>
        <source>下图：横轴是扫描次数，纵轴是上下界之差（单位是步，对数坐标：1e-9 是十亿分之一步）；虚线是求解结束的地方。</source>
        <translation>The chart: across, the sweeps; up, the gap between the bounds, in steps, on a log scale (1e-9 is a billionth of a step); the dashed line is where the solve ends.</translation>
    </message>
    <message>
        <source>“较近的豆子”就是就近原则：kovra 总去离它近的那颗豆子（红线在中点）。下面每一行是一族相邻的豆子对，当前策略在那里让一些 kovra 去较远的豆子。“节省”是离中点最近的那个 kovra 这样做比去较近的豆子，以后少走的期望步数（它节省得最多）。</source>
        <translation>Taking the nearer bean is the nearer-bean rule: kovra always heads for the bean closer to it (the red line on the midpoint). Each line below is a family of neighbouring pairs where the table in use sends some walkers to the farther bean instead. The saving is how many fewer steps the walker nearest the midpoint can expect from then on by doing so, rather than taking the nearer bean (it saves the most).</translation>
    </message>
    <message>
        <source>它们分成 %1 族，每行一族，以偏离最大的一对为首。</source>
        <translation>They fall into %1 families, one a line, each led by its largest departure.</translation>
    </message>
    <message>
        <source>豆子 %1 和 %2（%3 对）：红线在中点右边最多 %4 格，过了中点的 kovra 仍去左边的豆子；最多节省 %5 步</source>
        <translation>beans %1 and %2 (%3 pairs): the red line up to %4 positions right of the midpoint, so walkers past the midpoint still take the left bean; saving up to %5 steps</translation>
    </message>
    <message>
        <source>豆子 %1 和 %2（%3 对）：红线在中点左边最多 %4 格，未到中点的 kovra 就去右边的豆子；最多节省 %5 步</source>
        <translation>beans %1 and %2 (%3 pairs): the red line up to %4 positions left of the midpoint, so walkers short of the midpoint already take the right bean; saving up to %5 steps</translation>
    </message>
    <message>
        <source>画面正在播放，豆子不能移动。</source>
        <translation>The scene is playing, so the beans cannot move.</translation>
    </message>
    <message>
        <source>停止并显示</source>
        <translation>Stop and show</translation>
    </message>
</context>
<context>
    <name>Lab</name>
    <message>
        <source>策略实验室</source>
        <translation>Strategy lab</translation>
    </message>
    <message>
        <source>整体策略</source>
        <translation>The whole strategy</translation>
    </message>
    <message>
        <source>每一对豆子 (a, b) 一个点：颜色表示红线离两颗豆子中点的距离。点击或拖动可把豆子放到该处；方向键移动光标，回车放置。</source>
        <translation>One point for every pair of beans (a, b): the colour says how far the red line lies from the midpoint of the two beans. Press or drag to put the beans there; the arrow keys move the cursor, Enter puts them there.</translation>
    </message>
    <message>
        <source>策略图：豆子 a 向右，豆子 b 向上</source>
        <translation>Strategy map: bean a to the right, bean b upwards</translation>
    </message>
    <message>
        <source>豆子 a</source>
        <translation>bean a</translation>
    </message>
    <message>
        <source>豆子 b</source>
        <translation>bean b</translation>
    </message>
    <message>
        <source>红线减中点</source>
        <translation>red line minus midpoint</translation>
    </message>
    <message>
        <source>红色：过了中点仍去左边的豆子</source>
        <translation>red: the walker keeps to the left bean past the midpoint</translation>
    </message>
    <message>
        <source>蓝色：未到中点就去右边的豆子</source>
        <translation>blue: the walker turns to the right bean before the midpoint</translation>
    </message>
    <message>
        <source>豆子 %1 和 %2：红线 %3，中点 %4</source>
        <translation>beans %1 and %2: red line %3, midpoint %4</translation>
    </message>
    <message>
        <source>求解</source>
        <translation>Solve</translation>
    </message>
    <message>
        <source>求解最优策略</source>
        <translation>Solve for the optimal strategy</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>扫描</source>
        <translation>sweeps</translation>
    </message>
    <message>
        <source>下界</source>
        <translation>lower bound</translation>
    </message>
    <message>
        <source>上界</source>
        <translation>upper bound</translation>
    </message>
    <message>
        <source>差距</source>
        <translation>gap</translation>
    </message>
    <message>
        <source>用时</source>
        <translation>time</translation>
    </message>
    <message>
        <source>%1 毫秒</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>每次扫描后上下界之差（对数坐标）</source>
        <translation>The gap between the bounds after each sweep (log scale)</translation>
    </message>
    <message>
        <source>正在求解……</source>
        <translation>Solving…</translation>
    </message>
    <message>
        <source>已停止（第 %1 次扫描）。</source>
        <translation>Stopped (sweep %1).</translation>
    </message>
    <message>
        <source>已求得最优策略，现在正在使用。</source>
        <translation>The optimal strategy is solved and now in use.</translation>
    </message>
    <message>
        <source>未能收敛。</source>
        <translation>No convergence.</translation>
    </message>
    <message>
        <source>下载 solution.txt</source>
        <translation>Download solution.txt</translation>
    </message>
    <message>
        <source>计算模块无法启动。</source>
        <translation>The computing module could not start.</translation>
    </message>
    <message>
        <source>计算出错，没有完成。</source>
        <translation>The computation went wrong and did not finish.</translation>
    </message>
    <message>
        <source>精确数字</source>
        <translation>Exact figures</translation>
    </message>
    <message>
        <source>当前策略</source>
        <translation>Table in use</translation>
    </message>
    <message>
        <source>内置的 solution.txt</source>
        <translation>the bundled solution.txt</translation>
    </message>
    <message>
        <source>打开的文件</source>
        <translation>the file opened</translation>
    </message>
    <message>
        <source>刚求出的最优策略</source>
        <translation>the optimal strategy just solved</translation>
    </message>
    <message>
        <source>就近原则</source>
        <translation>the nearer-bean rule</translation>
    </message>
    <message>
        <source>平均每颗豆子（精确）</source>
        <translation>Mean steps per bean (exact)</translation>
    </message>
    <message>
        <source>比最优多</source>
        <translation>Above the optimum</translation>
    </message>
    <message>
        <source>%1 步（%2 %）</source>
        <translation>%1 steps (%2 %)</translation>
    </message>
    <message>
        <source>本次游戏平均</source>
        <translation>This session’s mean</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 steps</translation>
    </message>
    <message>
        <source>正在计算……</source>
        <translation>Computing…</translation>
    </message>
    <message>
        <source>%1 次扫描，%2 毫秒</source>
        <translation>%1 sweeps, %2 ms</translation>
    </message>
    <message>
        <source>改用就近原则</source>
        <translation>Use the nearer-bean rule</translation>
    </message>
    <message>
        <source>比赛</source>
        <translation>A race</translation>
    </message>
    <message>
        <source>同一种子的两个世界一起走：上面用当前策略，下面用就近原则。</source>
        <translation>Two worlds from one seed step together: the table in use above, the nearer-bean rule below.</translation>
    </message>
    <message>
        <source>种子</source>
        <translation>seed</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>speed</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Go on</translation>
    </message>
    <message>
        <source>重新开始</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>当前策略的世界</source>
        <translation>The world with the table in use</translation>
    </message>
    <message>
        <source>就近原则的世界</source>
        <translation>The world with the nearer-bean rule</translation>
    </message>
    <message>
        <source>已吃 %1 颗，平均 %2 步</source>
        <translation>%1 beans eaten, mean %2 steps</translation>
    </message>
    <message>
        <source>较近的豆子何时是错的</source>
        <translation>Where the nearer bean is wrong</translation>
    </message>
    <message>
        <source>在 %1 对豆子、%2 个状态中，当前策略不去较近的豆子；偏离最大的在前。选一项即在画面中显示。</source>
        <translation>In %1 pairs of beans, %2 states, the table in use does not head for the nearer bean; the largest departures come first. Choose one to see it in the scene.</translation>
    </message>
    <message>
        <source>当前策略处处去较近的豆子。</source>
        <translation>The table in use always heads for the nearer bean.</translation>
    </message>
    <message>
        <source>显示更多</source>
        <translation>Show more</translation>
    </message>
    <message>
        <source>建站时由 tarvik-strategy evaluate 算出（%1 次扫描）</source>
        <translation>computed by tarvik-strategy evaluate when the site was built (%1 sweeps)</translation>
    </message>
    <message>
        <source>逐次扫描</source>
        <translation>Sweep by sweep</translation>
    </message>
    <message>
        <source>下一次扫描</source>
        <translation>One sweep</translation>
    </message>
    <message>
        <source>慢放</source>
        <translation>Play slowly</translation>
    </message>
    <message>
        <source>第 %1 次，共 %2 次</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>正在求解，求完即可逐次查看……</source>
        <translation>Solving; the sweeps can be viewed one by one when it ends…</translation>
    </message>
    <message>
        <source>改变的豆子对</source>
        <translation>Pairs changed</translation>
    </message>
    <message>
        <source>平均步数在</source>
        <translation>Mean steps per bean</translation>
    </message>
    <message>
        <source>%1 到 %2 之间</source>
        <translation>between %1 and %2</translation>
    </message>
    <message>
        <source>那时的估值：kovra 向右，剩下的豆子向上</source>
        <translation>The values then: kovra to the right, the remaining bean upwards</translation>
    </message>
    <message>
        <source>第 %1 次扫描时各状态的估值图：kovra 的位置向右，剩下的豆子向上，颜色越深以后要走的步数越多</source>
        <translation>Values at sweep %1: kovra&apos;s position to the right, the remaining bean upwards; the darker, the more steps still to come</translation>
    </message>
    <message>
        <source>浅色 %1 步，深色 %2 步：比 kovra 和剩下的豆子都在 0 时多走的步数</source>
        <translation>Light %1 steps, dark %2 steps: steps to come beyond those with kovra and the remaining bean both at 0</translation>
    </message>
    <message>
        <source>策略迭代</source>
        <translation>Policy iteration</translation>
    </message>
    <message>
        <source>另一种求法：精确算出当前策略的平均步数和各状态的估值，让每对豆子改走按这些估值更省步的一边，如此反复，直到没有一对豆子可改。它与上面的扫描（值迭代）得到同一张最优表。</source>
        <translation>Another way to solve: compute the table in use exactly (its mean steps per bean and every state&apos;s value), let every pair of beans take the side that those values call cheaper, and repeat until no pair changes. It ends on the same optimal table as the sweeps above (value iteration).</translation>
    </message>
    <message>
        <source>从当前策略开始策略迭代</source>
        <translation>Policy iteration from the table in use</translation>
    </message>
    <message>
        <source>正在进行策略迭代……</source>
        <translation>Policy iteration running…</translation>
    </message>
    <message>
        <source>策略迭代在第 %1 轮结束：没有可改进的豆子对了，得到的最优策略现在正在使用。</source>
        <translation>Policy iteration ended in round %1: no pair can be improved any more, and the optimal table it found is now in use.</translation>
    </message>
    <message>
        <source>策略迭代未能收敛。</source>
        <translation>Policy iteration did not converge.</translation>
    </message>
    <message>
        <source>轮</source>
        <translation>Round</translation>
    </message>
    <message>
        <source>平均每颗豆子（步）</source>
        <translation>Mean steps per bean</translation>
    </message>
    <message>
        <source>改进的豆子对</source>
        <translation>Pairs improved</translation>
    </message>
    <message>
        <source>每一轮：所评估策略的精确平均步数，以及随后改进的豆子对数</source>
        <translation>Each round: the exact mean of the table evaluated, and the pairs then improved</translation>
    </message>
    <message>
        <source>查看第几次扫描</source>
        <translation>Sweep shown</translation>
    </message>
    <message>
        <source>求解就是一次次扫描：每次扫描按目前的估值，为每个状态（kovra 所在的位置和剩下的那颗豆子）重新估计以后平均还要走多少步，每对豆子的红线随之移动。滑块走过最近一次求解的每次扫描：左图是那次扫描时的策略，颜色变暗的点是它移动了红线的豆子对；右图是那时各状态的估值；上下界夹住最优策略的平均步数。</source>
        <translation>A solve is a run of sweeps: each sweep takes every state (where kovra stands and which bean remains) and estimates anew, from the estimates so far, how many steps are still to come on average; the red line of each pair of beans moves with them. The slider goes through the sweeps of the last solve: on the left the strategy at that sweep, the pairs whose red line it moved darkened; on the right the values of the states at that sweep; the bounds enclose the optimal strategy&apos;s mean steps per bean.</translation>
    </message>
    <message>
        <source>那时的策略（暗点：本次扫描改变的豆子对）</source>
        <translation>The strategy then (darkened: pairs this sweep changed)</translation>
    </message>
    <message>
        <source>第 %1 次扫描时的策略图：豆子 a 向右，豆子 b 向上，暗点为本次改变的 %2 对豆子</source>
        <translation>Strategy map at sweep %1: bean a to the right, bean b upwards, the %2 pairs this sweep changed darkened</translation>
    </message>
    <message>
        <source>还没有记下每次扫描的求解。按“下一次扫描”会求解一次并记下每次扫描，再从第 1 次看起。</source>
        <translation>No solve with its sweeps kept yet. “One sweep” solves once, keeping every sweep, then shows them from the first on.</translation>
    </message>
</context>
<context>
    <name>LabLength</name>
    <message>
        <source>线的长度</source>
        <translation>Line length</translation>
    </message>
    <message>
        <source>实验室可以在 2 到 2048 个位置的线上求解、画策略图、精确计算和列出偏离；上面的画面和比赛始终是 900 个位置。</source>
        <translation>The lab solves, maps, measures exactly and lists departures on a line of 2 to 2048 positions; the scene above and the race always have 900.</translation>
    </message>
    <message>
        <source>位置数 N</source>
        <translation>Positions N</translation>
    </message>
    <message>
        <source>使用这个长度</source>
        <translation>Use this length</translation>
    </message>
    <message>
        <source>回到画面的 900</source>
        <translation>Back to the scene&apos;s 900</translation>
    </message>
    <message>
        <source>N 必须是 2 到 2048 之间的整数。</source>
        <translation>N must be a whole number from 2 to 2048.</translation>
    </message>
    <message>
        <source>实验室现在用 %1 个位置的线。</source>
        <translation>The lab now works on a line of %1 positions.</translation>
    </message>
    <message>
        <source>实验室现在用画面的 900 个位置和画面的策略。</source>
        <translation>The lab now works on the scene&apos;s 900 positions and the scene&apos;s table.</translation>
    </message>
    <message>
        <source>画面只有 900 个位置：实验室的线是 %1 个位置时，不能把豆子放到画面里。</source>
        <translation>The scene has 900 positions: while the lab&apos;s line has %1, it cannot put beans into the scene.</translation>
    </message>
    <message>
        <source>最优策略比就近原则省多少</source>
        <translation>What the optimum saves over the nearer bean</translation>
    </message>
    <message>
        <source>对列出的每个 N：求出最优策略，精确计算就近原则，画出最优策略每颗豆子省下的步数占就近原则的百分比。N 越大算得越久（N = 2048 要几秒）。</source>
        <translation>For each N listed: the optimum solved, the nearer bean evaluated exactly, and the steps per bean that the optimum saves plotted as a share of the nearer bean&apos;s. A larger N takes longer (N = 2048 a few seconds).</translation>
    </message>
    <message>
        <source>要计算的 N（空格分隔）</source>
        <translation>N to compute (separated by spaces)</translation>
    </message>
    <message>
        <source>计算</source>
        <translation>Compute</translation>
    </message>
    <message>
        <source>停止计算</source>
        <translation>Stop computing</translation>
    </message>
    <message>
        <source>请列出 2 到 2048 之间的整数，用空格或逗号分隔，最多 %1 个。</source>
        <translation>List whole numbers from 2 to 2048, separated by spaces or commas, at most %1 of them.</translation>
    </message>
    <message>
        <source>正在计算 N = %1（第 %2 个，共 %3 个）……</source>
        <translation>Computing N = %1 (%2 of %3)…</translation>
    </message>
    <message>
        <source>算完了 %1 个 N。</source>
        <translation>Done: %1 values of N computed.</translation>
    </message>
    <message>
        <source>已停止；已算出的留在图上。</source>
        <translation>Stopped; what was computed stays on the plot.</translation>
    </message>
    <message>
        <source>最优策略比就近原则每颗豆子省下的百分比，横轴为 N（对数坐标）</source>
        <translation>The share of the nearer bean&apos;s steps per bean that the optimum saves, against N on a log scale</translation>
    </message>
    <message>
        <source>N（对数坐标）</source>
        <translation>N (log scale)</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>最优：每颗豆子的步数</source>
        <translation>Optimum: steps per bean</translation>
    </message>
    <message>
        <source>就近原则：每颗豆子的步数</source>
        <translation>Nearer bean: steps per bean</translation>
    </message>
    <message>
        <source>省下的步数</source>
        <translation>Steps saved</translation>
    </message>
    <message>
        <source>省下 %</source>
        <translation>Saved, %</translation>
    </message>
</context>
<context>
    <name>LabRace</name>
    <message>
        <source>快进 %1 颗豆子</source>
        <translation>Fast-forward %1 beans</translation>
    </message>
    <message>
        <source>两个世界在后台用同一种子各吃 %1 颗豆子：第 n 颗豆子在两边落在同一处，所以可以一颗一颗地比较。</source>
        <translation>Both worlds eat %1 beans each in the background from the same seed: the n-th bean lands at the same place in both, so they can be compared bean by bean.</translation>
    </message>
    <message>
        <source>正在快进……</source>
        <translation>Fast-forwarding…</translation>
    </message>
    <message>
        <source>两个世界各吃了 %1 颗豆子（%2 毫秒）。</source>
        <translation>Each world ate %1 beans (%2 ms).</translation>
    </message>
    <message>
        <source>%1：%2 步，平均每颗豆子 %3 步</source>
        <translation>%1: %2 steps, %3 per bean</translation>
    </message>
    <message>
        <source>当前策略每颗豆子比就近原则少走 %1 步</source>
        <translation>The table in use takes %1 fewer steps per bean than the nearer bean</translation>
    </message>
    <message>
        <source>当前策略每颗豆子比就近原则多走 %1 步</source>
        <translation>The table in use takes %1 more steps per bean than the nearer bean</translation>
    </message>
    <message>
        <source>当前策略和就近原则每颗豆子走的步数一样</source>
        <translation>The table in use and the nearer bean take the same steps per bean</translation>
    </message>
    <message>
        <source>少走步数的 95 % 区间：%1 到 %2（负数表示多走）</source>
        <translation>95 % interval of the steps saved per bean: %1 to %2 (negative: more steps).</translation>
    </message>
    <message>
        <source>区间不含 0：当前策略确实更省步。</source>
        <translation>The interval excludes 0: the table in use does save steps.</translation>
    </message>
    <message>
        <source>区间不含 0：当前策略确实更费步。</source>
        <translation>The interval excludes 0: the table in use does take more steps.</translation>
    </message>
    <message>
        <source>区间含 0：这些豆子还分不出高下。</source>
        <translation>The interval holds 0: these beans cannot tell the two apart.</translation>
    </message>
    <message>
        <source>精确差值：%1 步（就近原则 %2，当前策略 %3）</source>
        <translation>Exact difference: %1 steps per bean (nearer bean %2, table in use %3)</translation>
    </message>
    <message>
        <source>精确差值：当前策略的精确数字算好后显示。</source>
        <translation>Exact difference: shown once the table in use&apos;s exact figures are known.</translation>
    </message>
    <message>
        <source>区间用批均值法：%1 颗豆子按顺序分成 %2 批，用各批的均值。相邻豆子的差值并不独立（相邻两颗的相关系数 %3），所以不能把每颗豆子当作独立样本：那样的正态区间是 ±%4，批均值给出 ±%5。</source>
        <translation>The interval is by batch means: the %1 beans in order in %2 batches, from the batches&apos; means. Neighbouring beans&apos; differences are not independent (correlation of one bean with the next %3), so single beans cannot be taken as independent samples: their normal interval would be ±%4, the batch means give ±%5.</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Tarvik：吃豆子的最佳策略</source>
        <translation>Tarvik: the best way to eat the beans</translation>
    </message>
    <message>
        <source>一个吃豆子游戏的最佳策略：拖动豆子和 kovra 查看红线，播放动画，打开自己的策略表。</source>
        <translation>The best strategy of a bean-eating game: drag the beans and kovra to see the red line, play the walk, open your own table.</translation>
    </message>
    <message>
        <source>Tarvik：豆子、kovra 和红线表示的最佳策略</source>
        <translation>Tarvik: the beans, kovra, and the red line that shows the best strategy</translation>
    </message>
    <message>
        <source>速度 %1</source>
        <translation>Speed %1</translation>
    </message>
    <message>
        <source>已吃豆子 %1</source>
        <translation>Beans eaten %1</translation>
    </message>
    <message>
        <source>平均每颗豆子 %1 步（最优 198.006）</source>
        <translation>%1 steps per bean on average (best possible 198.006)</translation>
    </message>
    <message>
        <source>打开 solution.txt</source>
        <translation>Open solution.txt</translation>
    </message>
    <message>
        <source>复制此状态的链接</source>
        <translation>Copy a link to this state</translation>
    </message>
    <message>
        <source>此状态的链接</source>
        <translation>Link to this state</translation>
    </message>
    <message>
        <source>链接已复制</source>
        <translation>Link copied</translation>
    </message>
    <message>
        <source>无法写入剪贴板，请复制左边的链接</source>
        <translation>Could not write to the clipboard; copy the link on the left instead</translation>
    </message>
    <message>
        <source>Tarvik，1.0 版 · 网页版：与桌面程序相同的世界与画面代码，编译为 WebAssembly。拖动豆子或 kovra 查看最佳策略；也可以把 solution.txt 拖到页面上。</source>
        <translation>Tarvik 1.0, web edition: the same world and scene code as the desktop program, compiled to WebAssembly. Drag the beans or kovra to see the best strategy; you can also drop a solution.txt on the page.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>“%1”太大，不是策略表：策略表不超过 1 MB。

正在使用的策略表保持不变。</source>
        <translation>“%1” is too large to be a strategy table: a table is less than 1 MB.

The table in use stays as it was.</translation>
    </message>
    <message>
        <source>“%1”不完整，从第 %2 行起缺少数据。

正在使用的策略表保持不变。</source>
        <translation>“%1” is incomplete: data is missing from line %2 on.

The table in use stays as it was.</translation>
    </message>
    <message>
        <source>无法读取“%1”。

正在使用的策略表保持不变。</source>
        <translation>“%1” could not be read.

The table in use stays as it was.</translation>
    </message>
    <message>
        <source>Tarvik 无法启动。

%1</source>
        <translation>Tarvik cannot start.

%1</translation>
    </message>
    <message>
        <source>请通过网页服务器打开此页面，例如 make web-serve。</source>
        <translation>Open this page through a web server, for example make web-serve.</translation>
    </message>
    <message>
        <source>请重新载入此页面。</source>
        <translation>Please reload this page.</translation>
    </message>
    <message>
        <source>%1；已吃豆子 %2，平均每颗豆子 %3 步。</source>
        <translation>%1; %2 beans eaten, %3 steps per bean on average.</translation>
    </message>
    <message>
        <source>策略实验室在滚动到这里时载入。</source>
        <translation>The strategy lab loads when you scroll here.</translation>
    </message>
    <message>
        <source>打开策略实验室</source>
        <translation>Open the strategy lab</translation>
    </message>
    <message>
        <source>说明:

用鼠标、手指或触控笔拖动小豆子，就可以查看不同状态下的最佳策略；kovra 也可以拖动。

最佳策略是用一条红线表示的。

如果kovra在红线的左边，就吃左边的豆子；如果kovra在红线的右边，就吃右边的豆子。

点击“Go”按钮就可以播放吃豆子动画，点击“Stop”按钮就可以停止播放；播放时点击“+”或“-”可以加快或减慢速度。

用键盘：按 Tab 键进入画面，空格键或回车键播放或停止，“+”和“-”键改变速度；Tab 键（或上下方向键）依次选中豆子 A、豆子 B 和 kovra，左右方向键把选中的移动一格，按住 Shift 键移动十格，Home 和 End 键把它移到两端。

画面下方的策略实验室显示整体策略，解释每条红线为什么在那里，还可以求解、精确计算平均步数、让两种策略比赛。

关闭此页面就可以退出。</source>
        <translation>How it works:

Drag a bean with the mouse, a finger or a pen to see the best strategy for any state; kovra can be dragged too.

The best strategy is shown by a red line.

If kovra is left of the red line, it eats the left bean; if it is on or right of the line, it eats the right bean.

Click “Go” to play the bean-eating animation and “Stop” to stop it; while it plays, “+” and “-” make it faster or slower.

With the keyboard: Tab into the scene; Space or Enter plays or stops, “+” and “-” change the speed; Tab (or the Up and Down arrows) picks bean A, bean B and kovra in turn, Left and Right move the picked one by one position, by ten with Shift, Home and End to either end.

Below the scene, the strategy lab shows the whole strategy, explains why each red line lies where it does, and solves, computes the exact mean steps and races two strategies.

To leave, close the page.</translation>
    </message>
</context>
</TS>
