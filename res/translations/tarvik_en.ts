<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Tarvik，1.0 版</source>
        <translation>Tarvik, version 1.0</translation>
    </message>
    <message>
        <source>一维吃豆游戏的最佳策略演示</source>
        <translation>Best play of a bean-eating game</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关于 Tarvik</source>
        <translation>About Tarvik</translation>
    </message>
</context>
<context>
    <name>CTarvikView</name>
    <message>
        <source>说明:

用鼠标拖动小豆子，就可以查看不同状态下的最佳策略。

最佳策略是用一条红线表示的。

如果kovra在红线的左边，就吃左边的豆子；如果kovra在红线的右边，就吃右边的豆子。

用鼠标点击“Go”按钮就可以播放吃豆子动画，点击“Stop”按钮就可以停止播放。

按下快捷键“Alt”+“F4”就可以退出该程序。</source>
        <translation>How to use Tarvik:

Drag the small beans with the mouse to see the best strategy for any situation.

The best strategy is shown by a red line.

If kovra is left of the red line, it eats the left bean; if kovra is right of the red line, it eats the right bean.

Click “Go” to play the bean-eating animation, and “Stop” to stop it.

Press Alt+F4 to quit.</translation>
    </message>
    <message>
        <source>也可以只用键盘：按Tab键或Shift+Tab键（或上、下方向键）依次选中两颗豆子和kovra，按左、右方向键将它移动一格，同时按住Shift键移动十格，按Home键或End键移到最左端或最右端；按空格键或回车键相当于点击“Go”或“Stop”，按“+”键或“-”键调节速度。</source>
        <translation>The keyboard works too: Tab and Shift+Tab (or the Up and Down arrows) pick the beans and kovra in turn; the Left and Right arrows move the picked one by one position, by ten with Shift, and Home and End move it to either end. Space or Enter does what “Go” and “Stop” do, and the “+” and “-” keys change the speed.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>用法：tarvik [选项] [文件]
显示一维吃豆子游戏的最佳策略，并播放吃豆子动画。
读取当前文件夹中的 solution.txt；没有时读取与 tarvik.exe 一起安装的策略表；
都没有时使用中点规则。
鼠标：拖动豆子和 kovra；点击 Go、Stop、+ 和 -。键盘：Tab、Shift+Tab、上、下方向键
选中一颗豆子或 kovra，左、右方向键移动它（按住 Shift：十格），Home 和 End；
空格键或回车键相当于 Go 和 Stop；+ 和 - 调节速度；F1 再次显示说明；Alt+F4 退出。
Windows 的显示语言是中文时文字为中文，否则为英文。
选项也可以用“/”开头；/? 显示本说明。

选项：
  -h, --help     显示本说明后退出。
  -v, --version  显示版本后退出。
  --seed &lt;N&gt;     用种子 N 而不是时钟放置豆子，以便重现同一局。

参数：
  [文件]         作为文档打开的文件。
</source>
        <translation>Usage: tarvik [options] [FILE]
Shows and animates the best strategy of a one-dimensional bean-collecting game.
Reads solution.txt from the current folder, else the table installed beside
tarvik.exe, else uses the midpoint rule.
Mouse: drag the beans and kovra; click Go, Stop, + and -. Keys: Tab, Shift+Tab, Up and
Down pick a bean or kovra, Left and Right move it (Shift: ten), Home and End; Space or
Enter for Go and Stop; + and - for the speed; F1 shows the help again; Alt+F4 quits.
The texts are in Chinese where Windows&apos; display language is Chinese, else in English.
Options may also begin with &quot;/&quot;; /? shows this help.

Options:
  -h, --help     Show this help and exit.
  -v, --version  Show the version and exit.
  --seed &lt;N&gt;     Place the beans from seed N instead of the clock, for a reproducible session.

Arguments:
  [FILE]         A file to open as the document.
</translation>
    </message>
    <message>
        <source>无法识别的选项“%1”。</source>
        <translation>Unknown option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>“%1”后面缺少数值。</source>
        <translation>Missing value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--seed 需要 0 到 4294967295 之间的整数，而不是“%1”。</source>
        <translation>--seed takes a whole number from 0 to 4294967295, not &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>只能打开一个文件，却给出了 %1 个。</source>
        <translation>Only one file can be opened; got %1.</translation>
    </message>
    <message>
        <source>用 tarvik /? 查看用法。</source>
        <translation>Try &apos;tarvik /?&apos;.</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>无法打开“%1”。

%2</source>
        <translation>Cannot open “%1”.

%2</translation>
    </message>
    <message>
        <source>无法保存“%1”。

%2</source>
        <translation>Cannot save “%1”.

%2</translation>
    </message>
    <message>
        <source>无标题</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>这是一个文件夹。</source>
        <translation>It is a folder.</translation>
    </message>
    <message>
        <source>这不是普通文件。</source>
        <translation>It is not a regular file.</translation>
    </message>
    <message>
        <source>这个文件不存在。</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>文件所在的文件夹不存在。</source>
        <translation>The folder it is in does not exist.</translation>
    </message>
    <message>
        <source>您没有访问这个文件的权限，或者它是只读的。</source>
        <translation>You may not use this file, or it is read-only.</translation>
    </message>
    <message>
        <source>另一个程序正在使用这个文件。</source>
        <translation>Another program is using the file.</translation>
    </message>
    <message>
        <source>文件名无效。</source>
        <translation>The file name is not valid.</translation>
    </message>
    <message>
        <source>磁盘已满。</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>驱动器没有准备好。</source>
        <translation>The drive is not ready.</translation>
    </message>
    <message>
        <source>系统错误 %1。</source>
        <translation>System error %1.</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>新建(&amp;N)	Ctrl+N</source>
        <translation>&amp;New	Ctrl+N</translation>
    </message>
    <message>
        <source>打开(&amp;O)...	Ctrl+O</source>
        <translation>&amp;Open...	Ctrl+O</translation>
    </message>
    <message>
        <source>保存(&amp;S)	Ctrl+S</source>
        <translation>&amp;Save	Ctrl+S</translation>
    </message>
    <message>
        <source>另存为(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>最近的文件</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>撤消(&amp;U)	Ctrl+Z</source>
        <translation>&amp;Undo	Ctrl+Z</translation>
    </message>
    <message>
        <source>剪切(&amp;T)	Ctrl+X</source>
        <translation>Cu&amp;t	Ctrl+X</translation>
    </message>
    <message>
        <source>复制(&amp;C)	Ctrl+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)	Ctrl+V</source>
        <translation>&amp;Paste	Ctrl+V</translation>
    </message>
    <message>
        <source>关于 Tarvik(&amp;A)...</source>
        <translation>&amp;About Tarvik...</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>使用说明(&amp;H)	F1</source>
        <translation>&amp;How to use Tarvik	F1</translation>
    </message>
</context>
<context>
    <name>Prompts</name>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All Files (*)</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>所有文件 (*.*)</source>
        <translation>All Files (*.*)</translation>
    </message>
</context>
<context>
    <name>State</name>
    <message>
        <source>kovra 在豆子上</source>
        <translation>kovra is on a bean</translation>
    </message>
    <message>
        <source>kovra 朝两颗豆子走</source>
        <translation>kovra heads for the two beans</translation>
    </message>
    <message>
        <source>kovra 朝左边的豆子走</source>
        <translation>kovra heads for the left bean</translation>
    </message>
    <message>
        <source>kovra 朝右边的豆子走</source>
        <translation>kovra heads for the right bean</translation>
    </message>
    <message>
        <source>正在播放</source>
        <translation>playing</translation>
    </message>
    <message>
        <source>已停止</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>豆子在 %1 和 %2，kovra 在 %3，红线在 %4：%5；速度 %6；%7</source>
        <translation>beans at %1 and %2, kovra at %3, red line at %4: %5; speed %6; %7</translation>
    </message>
    <message>
        <source>豆子 A</source>
        <translation>bean A</translation>
    </message>
    <message>
        <source>豆子 B</source>
        <translation>bean B</translation>
    </message>
    <message>
        <source>%1；已选中%2，在 %3</source>
        <translation>%1; picked: %2, at %3</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>打开此文档</source>
        <translation>Open this document</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>创建新文档
新建</source>
        <translation>Create a new document
New</translation>
    </message>
    <message>
        <source>打开现有文档
打开</source>
        <translation>Open an existing document
Open</translation>
    </message>
    <message>
        <source>关闭活动文档
关闭</source>
        <translation>Close the active document
Close</translation>
    </message>
    <message>
        <source>保存活动文档
保存</source>
        <translation>Save the active document
Save</translation>
    </message>
    <message>
        <source>用新名称保存活动文档
另存为</source>
        <translation>Save the active document under a new name
Save As</translation>
    </message>
    <message>
        <source>清除所选内容
清除</source>
        <translation>Erase the selection
Erase</translation>
    </message>
    <message>
        <source>清除全部内容
全部清除</source>
        <translation>Erase everything
Erase All</translation>
    </message>
    <message>
        <source>复制所选内容，将其放入剪贴板
复制</source>
        <translation>Copy the selection to the clipboard
Copy</translation>
    </message>
    <message>
        <source>剪切所选内容，将其放入剪贴板
剪切</source>
        <translation>Cut the selection to the clipboard
Cut</translation>
    </message>
    <message>
        <source>查找指定的文本
查找</source>
        <translation>Find the given text
Find</translation>
    </message>
    <message>
        <source>插入剪贴板内容
粘贴</source>
        <translation>Insert what the clipboard holds
Paste</translation>
    </message>
    <message>
        <source>重复上一操作
重复</source>
        <translation>Repeat the last action
Repeat</translation>
    </message>
    <message>
        <source>用其他文本替换特定的文本
替换</source>
        <translation>Replace some text with other text
Replace</translation>
    </message>
    <message>
        <source>选定整个文档
全选</source>
        <translation>Select the whole document
Select All</translation>
    </message>
    <message>
        <source>撤消上一操作
撤消</source>
        <translation>Undo the last action
Undo</translation>
    </message>
    <message>
        <source>重做上次撤消的操作
重做</source>
        <translation>Redo the last undone action
Redo</translation>
    </message>
    <message>
        <source>将活动窗口拆分为多个窗格
拆分</source>
        <translation>Split the active window into panes
Split</translation>
    </message>
    <message>
        <source>显示程序信息、版本号和版权信息
关于</source>
        <translation>Show the program&apos;s information, version and copyright
About</translation>
    </message>
    <message>
        <source>退出应用程序；提示保存文档
退出</source>
        <translation>Quit the program, asking to save documents
Exit</translation>
    </message>
    <message>
        <source>切换到下一个窗格
下一窗格</source>
        <translation>Switch to the next pane
Next Pane</translation>
    </message>
    <message>
        <source>切换回上一个窗格
上一窗格</source>
        <translation>Switch back to the previous pane
Previous Pane</translation>
    </message>
    <message>
        <source>更改窗口大小</source>
        <translation>Change the window&apos;s size</translation>
    </message>
    <message>
        <source>更改窗口位置</source>
        <translation>Change the window&apos;s position</translation>
    </message>
    <message>
        <source>将窗口缩小成图标</source>
        <translation>Reduce the window to an icon</translation>
    </message>
    <message>
        <source>将窗口放大到最大尺寸</source>
        <translation>Enlarge the window to its full size</translation>
    </message>
    <message>
        <source>切换到下一个文档窗口</source>
        <translation>Switch to the next document window</translation>
    </message>
    <message>
        <source>切换到上一个文档窗口</source>
        <translation>Switch to the previous document window</translation>
    </message>
    <message>
        <source>关闭活动窗口并提示保存文档</source>
        <translation>Close the active window, asking to save documents</translation>
    </message>
    <message>
        <source>将窗口恢复到正常大小</source>
        <translation>Restore the window to its normal size</translation>
    </message>
    <message>
        <source>激活任务列表</source>
        <translation>Show the task list</translation>
    </message>
    <message>
        <source>再次显示使用说明
使用说明</source>
        <translation>Show how to use Tarvik again
How to use Tarvik</translation>
    </message>
</context>
<context>
    <name>Tool</name>
    <message>
        <source>标准输入</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>“%1”不是策略表：第 %2 行第 %3 个字符是控制字符或非 ASCII 字节。</source>
        <translation>“%1” is not a strategy table: character %3 of line %2 is a control character or a byte outside ASCII.</translation>
    </message>
    <message>
        <source>“%1”不完整，从第 %2 行起缺少数据（加上 --allow-incomplete，这些行就使用默认的吃豆策略）。</source>
        <translation>“%1” is incomplete: data is missing from line %2 on (with --allow-incomplete those lines take the default strategy, kovra heading for the nearer bean).</translation>
    </message>
</context>
<context>
    <name>ViewAccessible</name>
    <message>
        <source>豆子、kovra 和红线表示的最佳策略</source>
        <translation>The best strategy, shown by the beans, kovra and the red line</translation>
    </message>
    <message>
        <source>播放吃豆子动画</source>
        <translation>Play the bean-eating animation</translation>
    </message>
    <message>
        <source>停止播放</source>
        <translation>Stop playing</translation>
    </message>
    <message>
        <source>加快</source>
        <translation>Faster</translation>
    </message>
    <message>
        <source>减慢</source>
        <translation>Slower</translation>
    </message>
    <message>
        <source>按下</source>
        <translation>Press</translation>
    </message>
</context>
<context>
    <name>World</name>
    <message>
        <source>找不到“solution.txt”，无法查看最佳策略。

将为您演示默认的吃豆策略。</source>
        <translation>Tarvik cannot find “solution.txt”, so it cannot show the best strategy.

It shows a simple default strategy instead: kovra heads for the nearer bean.</translation>
    </message>
    <message>
        <source>“%1”不完整，从第 %2 行起缺少数据。

这些行将使用默认的吃豆策略。</source>
        <translation>“%1” is incomplete: data is missing from line %2 on.

Those lines use a simple default strategy instead: kovra heads for the nearer bean.</translation>
    </message>
</context>
</TS>
