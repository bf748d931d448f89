// The step by step view's texts, looked up as the lab's are (texts.js): Chinese first, translated
// through qsTranslate with the context "Lab"; %1, %2, ... are filled in after translation.
import { qsTranslate } from '../page-texts.js';

export const stepsTexts = {
  stepsTitle: qsTranslate('Lab', '逐次扫描'),
  stepsHelp: qsTranslate('Lab', '求解就是一次次扫描：每次扫描按目前的估值，为每个状态（kovra 所在的位置和剩下的那颗豆子）重新估计以后平均还要走多少步，每对豆子的红线随之移动。滑块走过最近一次求解的每次扫描：左图是那次扫描时的策略，颜色变暗的点是它移动了红线的豆子对；右图是那时各状态的估值；上下界夹住最优策略的平均步数。'),
  oneSweep: qsTranslate('Lab', '下一次扫描'),
  play: qsTranslate('Lab', '慢放'),
  pause: qsTranslate('Lab', '暂停'),
  sweep: qsTranslate('Lab', '查看第几次扫描'),
  sweepOf: qsTranslate('Lab', '第 %1 次，共 %2 次'),
  noSolveYet: qsTranslate('Lab', '还没有记下每次扫描的求解。按“下一次扫描”会求解一次并记下每次扫描，再从第 1 次看起。'),
  solving: qsTranslate('Lab', '正在求解，求完即可逐次查看……'),
  changed: qsTranslate('Lab', '改变的豆子对'),
  bounds: qsTranslate('Lab', '平均步数在'),
  boundsValue: qsTranslate('Lab', '%1 到 %2 之间'),
  strategyCaption: qsTranslate('Lab', '那时的策略（暗点：本次扫描改变的豆子对）'),
  strategyLabel: qsTranslate('Lab', '第 %1 次扫描时的策略图：豆子 a 向右，豆子 b 向上，暗点为本次改变的 %2 对豆子'),
  valuesCaption: qsTranslate('Lab', '那时的估值：kovra 向右，剩下的豆子向上'),
  valuesLabel: qsTranslate('Lab', '第 %1 次扫描时各状态的估值图：kovra 的位置向右，剩下的豆子向上，颜色越深以后要走的步数越多'),
  valuesLegend: qsTranslate('Lab', '浅色 %1 步，深色 %2 步：比 kovra 和剩下的豆子都在 0 时多走的步数'),
  computing: qsTranslate('Lab', '正在计算……'),
  policyTitle: qsTranslate('Lab', '策略迭代'),
  policyHelp: qsTranslate('Lab', '另一种求法：精确算出当前策略的平均步数和各状态的估值，让每对豆子改走按这些估值更省步的一边，如此反复，直到没有一对豆子可改。它与上面的扫描（值迭代）得到同一张最优表。'),
  policyRun: qsTranslate('Lab', '从当前策略开始策略迭代'),
  policyRunning: qsTranslate('Lab', '正在进行策略迭代……'),
  policyDone: qsTranslate('Lab', '策略迭代在第 %1 轮结束：没有可改进的豆子对了，得到的最优策略现在正在使用。'),
  policyFailed: qsTranslate('Lab', '策略迭代未能收敛。'),
  roundHead: qsTranslate('Lab', '轮'),
  meanHead: qsTranslate('Lab', '平均每颗豆子（步）'),
  improvedHead: qsTranslate('Lab', '改进的豆子对'),
  roundsCaption: qsTranslate('Lab', '每一轮：所评估策略的精确平均步数，以及随后改进的豆子对数'),
};
