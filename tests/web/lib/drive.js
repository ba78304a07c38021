// The road a player takes through the menus into level 1, by clicks or by taps, each step
// waited for on screen.
'use strict';

const { over, rgb, SECOND } = require('./game');
const layout = require('./layout');

const MENU = 'main_menu';
const PLAY = 'game_play';
const colour = (scene, objectPath) => layout.colour(scene, objectPath);
const CANVAS = colour(MENU, '/Canvas');

// A new profile's arrival: the loading panel, then the menu with the reward calendar over it.
async function toMenu(game) {
    await game.untilColour(
        "the menu's loading panel",
        [20, 700],
        rgb(colour(MENU, '/Canvas/Loading')),
        15 * SECOND,
    );
    await game.untilControl(MENU, '/Canvas/DailyRewards/CloseWindow', 20 * SECOND);
    await game.snap('calendar');
}

async function closeCalendar(game, how) {
    await game.press(how, MENU, '/Canvas/DailyRewards/CloseWindow');
    // Under it, the menu itself: its panel over the canvas, and Play.
    await game.untilColour(
        'the main menu',
        [345, 690],
        rgb(over(colour(MENU, '/Canvas/MainMenu'), CANVAS)),
        10 * SECOND,
    );
    await game.untilControl(MENU, '/Canvas/MainMenu/Play', 5 * SECOND);
    await game.snap('menu');
}

// Play, mode 1, level 1: the level loads and its instruction panel offers OK.
async function toLevel1(game, how) {
    await game.press(how, MENU, '/Canvas/MainMenu/Play');
    await game.press(how, MENU, '/Canvas/ModeSelection/Mode1');
    await game.press(how, MENU, '/Canvas/LevelSelection/Mode1/Level1');
    await game.untilColour(
        "the level's loading panel",
        [20, 700],
        rgb(over(colour(MENU, '/Canvas/LevelLoading'), CANVAS)),
        10 * SECOND,
        30,
    );
    // Five seconds of loading, then the task typed out before OK shows.
    await game.untilControl(PLAY, '/InstructionPanel/OK', 60 * SECOND);
    await game.snap('level1');
}

// OK, the intro skipped, the first play's controls card closed by a click: the house view.
async function intoPlay(game) {
    await game.press('click', PLAY, '/InstructionPanel/OK');
    await game.press('click', PLAY, '/SkipCanvas/Skip');
    await game.page.waitForTimeout(1 * SECOND);
    const away = await game.point(640, 600);
    await game.page.mouse.click(away.x, away.y);
    await game.page.waitForTimeout(1 * SECOND);
    await game.snap('house');
}

module.exports = { toMenu, closeCalendar, toLevel1, intoPlay, MENU, PLAY };
