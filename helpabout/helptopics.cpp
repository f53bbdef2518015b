// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "helptopics.h"

namespace helpabout {

const HelpTopic kIntroTopic{
    "Hidden Options",
    "As you may or may not have noticed, most of the function buttons in this application are "
    "hidden. The reason? By keeping the buttons hidden, more screen area is available to "
    "display the selected color. There are 4 of these hidden buttons, any of which is promptly "
    "displayed when the mouse is moved over them. All of these buttons are near the top of the "
    "page."};

const HelpTopic kCodesTopic{
    "Changing the Color Code Formats",
    "3 different code formats are available from the Drop-Down list titled \"Change Color "
    "Code\". The value of the relevant format can be copied into the Windows buffer and then "
    "pasted into the appropriate area of another application, such as Photoshop, Front page, "
    "etc.\r\n\r\nIn addition, the RGB and Hex values are continuously displayed above each "
    "corresponding Slide."};

const HelpTopic kCopyTopic{
    "Copying the Color Code Value",
    "By placing the mouse beneath the Value Box, the Copy Option button will be displayed. "
    "When this button is pressed, whatever value is in the Value Box will be copied to memory. "
    "It can then be pasted into the appropriate place of another application by placing the "
    "curser in the desired paste position and pressing the CTRL and V keys simultaneously."};

const HelpTopic kIncrementsTopic{
    "Changing the Slide Increments",
    "The Slide increments can be changed from the Drop-Down list titled \"Change Slide "
    "Increments\". The Web Safe increment changes the integer value of the color by 51 with "
    "each click of the arrow."};

const HelpTopic kTopTopic{
    "Top and Normal Windows Position",
    "This useful function enables the program to act in either the Normal Windows manner or "
    "allow the program to stay on \"Top\" of all other active applications. In other words, by "
    "selecting the Top Position, the RGB program will always be visible and on top of any "
    "other open application. This is particularly useful when comparing colors."};

const HelpTopic kWebSafeTopic{
    "What are Web Safe Colors?",
    "Web Safe Colors are colors that are common to most computer operating platforms, be that "
    "Windows, Mac, Unix, etc. Unfortunately, these different systems limit the amount of "
    "available colors that can be properly displayed by a Web Site. By choosing the Web Safe "
    "Increment Option, the colors can be incremented at values acceptable to most "
    "systems.\r\n\r\nTo verify that the displayed color is \"Web Safe\", click on the Web Safe "
    "button."};

}  // namespace helpabout
