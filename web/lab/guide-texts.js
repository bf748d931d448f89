// The texts with which the lab explains itself: the opening, the chart of why a red line lies
// where it does, a line beside each figure, the families of departures from the nearer bean and
// the note beside a control that the playing scene cannot follow. Written in Chinese and looked up
// in the reader's language as the lab's other texts are (texts.js), in a context of their own.
import { qsTranslate } from '../page-texts.js';

export const guideTexts = {
  opening: qsTranslate('Guide', '游戏：一条有 %1 个位置的直线上有两颗豆子和 kovra。kovra 每一步走一格，走向其中一颗豆子；'
    + '吃掉它以后，一颗新豆子随机落在任意位置。目标：长期来看，平均每吃一颗豆子走的步数最少。'
    + '红线就是策略：kovra 在红线左边就去左边的豆子，在红线上或右边就去右边的豆子。每一对豆子都有自己的红线。'),

  whyTitle: qsTranslate('Guide', '红线为什么在这里'),
  whyHelp: qsTranslate('Guide', '画面中的两颗豆子 a < b。横轴：kovra 的位置 w。纵轴：从 w 出发以后还要走的期望步数'
    + '（相对值，单位是步）：先走到一颗豆子，再加上站在那里、另一颗豆子在等时以后的期望步数。'
    + 'kovra 去较低的那条线的豆子；两条线相交处就是红线。'),
  whyAxisW: qsTranslate('Guide', 'kovra 的位置 w'),
  whyAxisSteps: qsTranslate('Guide', '以后的期望步数（相对，步）'),
  whyHeading: qsTranslate('Guide', '去豆子 %1'),
  whyChartLabel: qsTranslate('Guide', '图：豆子 %1 和 %2，两条线在 %3 相交，红线在 %4，中点 %5'),
  whyComputing: qsTranslate('Guide', '正在计算当前策略以后的期望步数……'),
  whyNoChoice: qsTranslate('Guide', '豆子 %1 和 %2 之间没有位置，kovra 无须选择。'),
  whyRight: qsTranslate('Guide', '红线在 %1，比中点 %2 靠右 %3 格：站在豆子 %4 上、豆子 %5 在等，比反过来以后少走 %6 步，'
    + '所以过了中点 kovra 仍先去豆子 %4。%6 步的一半是 %7 格，按红线的取整规则就是 %3 格。'),
  whyLeft: qsTranslate('Guide', '红线在 %1，比中点 %2 靠左 %3 格：站在豆子 %4 上、豆子 %5 在等，比反过来以后少走 %6 步，'
    + '所以未到中点 kovra 就先去豆子 %4。%6 步的一半是 %7 格，按红线的取整规则就是 %3 格。'),
  whyMiddle: qsTranslate('Guide', '红线在中点 %1：两种先后顺序以后的期望步数只差 %2 步，它的一半 %3 格不足以把红线移动一格。'),
  whyNotHere: qsTranslate('Guide', '这张表的红线在 %1，但按它自己以后的期望步数，两条线在 %2 相交：'
    + '红线放在 %3 会更好，这张表在这里不是最优的。'),

  exactMeanHelp: qsTranslate('Guide', '长期平均每吃一颗豆子走的步数，由这张表精确算出（不是模拟），只显示误差范围保证的位数。'),
  gapHelp: qsTranslate('Guide', '比最优策略平均每颗豆子多走的步数。'),
  liveHelp: qsTranslate('Guide', '上面画面里这次游戏实际的平均步数，随豆子的位置随机起伏。'),
  atOptimum: qsTranslate('Guide', '0 步（与最优之差小于 %1）'),
  solveHelp: qsTranslate('Guide', '求解用值迭代：每一次“扫描”把每个状态以后的期望步数更新一遍。每次扫描后，'
    + '最优策略的平均每颗豆子步数一定在“下界”和“上界”之间；“差距”是两者之差，小于 1e-9 步时求解结束。'),
  chartHelp: qsTranslate('Guide', '下图：横轴是扫描次数，纵轴是上下界之差（单位是步，对数坐标：1e-9 是十亿分之一步）；虚线是求解结束的地方。'),

  departuresHelp: qsTranslate('Guide', '“较近的豆子”就是就近原则：kovra 总去离它近的那颗豆子（红线在中点）。'
    + '下面每一行是一族相邻的豆子对，当前策略在那里让一些 kovra 去较远的豆子。'
    + '“节省”是离中点最近的那个 kovra 这样做比去较近的豆子，以后少走的期望步数（它节省得最多）。'),
  families: qsTranslate('Guide', '它们分成 %1 族，每行一族，以偏离最大的一对为首。'),
  familyRight: qsTranslate('Guide', '豆子 %1 和 %2（%3 对）：红线在中点右边最多 %4 格，过了中点的 kovra 仍去左边的豆子；最多节省 %5 步'),
  familyLeft: qsTranslate('Guide', '豆子 %1 和 %2（%3 对）：红线在中点左边最多 %4 格，未到中点的 kovra 就去右边的豆子；最多节省 %5 步'),

  playing: qsTranslate('Guide', '画面正在播放，豆子不能移动。'),
  stopAndShow: qsTranslate('Guide', '停止并显示'),
};
