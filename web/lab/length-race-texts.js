// The texts of the lab's line length, its gain plot and the race's fast-forward, written and
// looked up as texts.js does (contexts "LabLength" and "LabRace").
import { qsTranslate } from '../page-texts.js';

export const lengthTexts = {
  title: qsTranslate('LabLength', '线的长度'),
  help: qsTranslate('LabLength', '实验室可以在 2 到 2048 个位置的线上求解、画策略图、精确计算和列出偏离；上面的画面和比赛始终是 900 个位置。'),
  label: qsTranslate('LabLength', '位置数 N'),
  use: qsTranslate('LabLength', '使用这个长度'),
  scene: qsTranslate('LabLength', '回到画面的 900'),
  invalid: qsTranslate('LabLength', 'N 必须是 2 到 2048 之间的整数。'),
  atLength: qsTranslate('LabLength', '实验室现在用 %1 个位置的线。'),
  atScene: qsTranslate('LabLength', '实验室现在用画面的 900 个位置和画面的策略。'),
  sceneOnly: qsTranslate('LabLength', '画面只有 900 个位置：实验室的线是 %1 个位置时，不能把豆子放到画面里。'),
  gainTitle: qsTranslate('LabLength', '最优策略比就近原则省多少'),
  gainHelp: qsTranslate('LabLength', '对列出的每个 N：求出最优策略，精确计算就近原则，画出最优策略每颗豆子省下的步数占就近原则的百分比。N 越大算得越久（N = 2048 要几秒）。'),
  gainList: qsTranslate('LabLength', '要计算的 N（空格分隔）'),
  gainCompute: qsTranslate('LabLength', '计算'),
  gainStop: qsTranslate('LabLength', '停止计算'),
  gainInvalid: qsTranslate('LabLength', '请列出 2 到 2048 之间的整数，用空格或逗号分隔，最多 %1 个。'),
  gainProgress: qsTranslate('LabLength', '正在计算 N = %1（第 %2 个，共 %3 个）……'),
  gainDone: qsTranslate('LabLength', '算完了 %1 个 N。'),
  gainStopped: qsTranslate('LabLength', '已停止；已算出的留在图上。'),
  gainChart: qsTranslate('LabLength', '最优策略比就近原则每颗豆子省下的百分比，横轴为 N（对数坐标）'),
  gainAxisX: qsTranslate('LabLength', 'N（对数坐标）'),
  columnN: qsTranslate('LabLength', 'N'),
  columnOptimum: qsTranslate('LabLength', '最优：每颗豆子的步数'),
  columnMidpoint: qsTranslate('LabLength', '就近原则：每颗豆子的步数'),
  columnGain: qsTranslate('LabLength', '省下的步数'),
  columnPercent: qsTranslate('LabLength', '省下 %'),
};

export const raceTexts = {
  fastForward: qsTranslate('LabRace', '快进 %1 颗豆子'),
  fastForwardHelp: qsTranslate('LabRace', '两个世界在后台用同一种子各吃 %1 颗豆子：第 n 颗豆子在两边落在同一处，所以可以一颗一颗地比较。'),
  running: qsTranslate('LabRace', '正在快进……'),
  done: qsTranslate('LabRace', '两个世界各吃了 %1 颗豆子（%2 毫秒）。'),
  laneTotal: qsTranslate('LabRace', '%1：%2 步，平均每颗豆子 %3 步'),
  fewer: qsTranslate('LabRace', '当前策略每颗豆子比就近原则少走 %1 步'),
  more: qsTranslate('LabRace', '当前策略每颗豆子比就近原则多走 %1 步'),
  same: qsTranslate('LabRace', '当前策略和就近原则每颗豆子走的步数一样'),
  interval: qsTranslate('LabRace', '少走步数的 95 % 区间：%1 到 %2（负数表示多走）'),
  better: qsTranslate('LabRace', '区间不含 0：当前策略确实更省步。'),
  worse: qsTranslate('LabRace', '区间不含 0：当前策略确实更费步。'),
  open: qsTranslate('LabRace', '区间含 0：这些豆子还分不出高下。'),
  exact: qsTranslate('LabRace', '精确差值：%1 步（就近原则 %2，当前策略 %3）'),
  exactPending: qsTranslate('LabRace', '精确差值：当前策略的精确数字算好后显示。'),
  method: qsTranslate('LabRace', '区间用批均值法：%1 颗豆子按顺序分成 %2 批，用各批的均值。相邻豆子的差值并不独立（相邻两颗的相关系数 %3），所以不能把每颗豆子当作独立样本：那样的正态区间是 ±%4，批均值给出 ±%5。'),
};
