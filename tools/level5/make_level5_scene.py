#!/usr/bin/env python3
"""Writes content/scenes/Level5.scene.json, the projector chapter, from the layout below.

The room is sprites at z = 0 seen from (0, 0, -10), as in Level 1; the projector puzzle is a 3D
stage at x = 40 and the focus puzzle (the final one) a stage at x = 80. Run it from the
repository's root after changing the layout: python3 tools/level5/make_level5_scene.py
"""
import json
import math
import os

LIT = "materials/lit.material.json"
WOOD = "materials/wood.material.json"
WALLPAPER = "materials/wallpaper.material.json"
FLOOR = "materials/floorboards.material.json"
GLOW = "materials/glow_light.material.json"
BEAM = "materials/level5_beam.material.json"
PICTURE = "materials/level5_projected.material.json"

CREAM = [0.93, 0.88, 0.76, 1]
TEAL = [0.2, 0.48, 0.5, 1]
DARK = [0.16, 0.15, 0.18, 1]
STEEL = [0.72, 0.74, 0.78, 1]
BRASS = [0.95, 0.72, 0.3, 1]
GLASS = [0.62, 0.85, 0.92, 1]
WARM = [1, 0.9, 0.55, 1]
RED = [0.8, 0.2, 0.18, 1]

SCREW_LAYER = 8  # the screws' own layer, the only one the screw taps look at
KNOCK = "sounds/ui_knock.wav"  # a tap on furniture, as a puzzle opens
TAP = "sounds/ui_tap.wav"  # a tap on a UI control, or on something that speaks
PLAY_TAP = {"target": "@levelUI:AudioSource", "operation": "Play"}  # every level UI button's first action


def obj(name, oid=None, pos=None, rot=None, scale=None, comps=None, children=None, **extra):
    o = {"name": name}
    if oid:
        o["id"] = oid
    for key, value in extra.items():
        o[key] = value
    if pos is not None:
        o["position"] = pos
    if rot is not None:
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = scale
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(name, kind, pos, scale, material=LIT, color=None, rot=None, oid=None, **extra):
    c = {"type": "MeshRenderer", "mesh": "primitive:" + kind, "material": material}
    if color:
        c["color"] = color
    return obj(name, oid, pos=pos, rot=rot, scale=scale, comps=[c], **extra)


def source(name, oid, clip, volume=0.6, loop=False, mute=False):
    c = {"type": "AudioSource", "clip": clip, "volume": volume}
    if loop:
        c["loop"] = True
    if mute:
        c["mute"] = True
    return obj(name, oid, comps=[c])


def box_points(w, h):
    return [[-w / 2, -h / 2], [w / 2, -h / 2], [w / 2, h / 2], [-w / 2, h / 2]]


def sprite(name, oid, art, pos, size, order, interactable=None, material=None, active=True, extra_comps=None):
    comps = [{"type": "SpriteRenderer", "sprite": art, "sortingOrder": order}]
    if material:
        comps[0]["material"] = material
    o = obj(name, oid, pos=[pos[0], pos[1], 0], comps=comps)
    if not active:
        o["active"] = False
    if interactable:
        o["tag"] = "Interactable"
        comps.append({"type": "PolygonCollider", "points": box_points(size[0] * 0.9, size[1] * 0.9)})
        comps.append({"type": "HighlightIdentifier"})
        comps.append(dict({"type": "InteractableObject", "isEnabled": True, "waitForSeconds": 0.2}, **interactable))
    if extra_comps:
        comps.extend(extra_comps)
    return o


# --- camera, views, managers --------------------------------------------------------------

camera = obj("Main Camera", "cam", tag="MainCamera", pos=[0, 0, -10], comps=[
    {"type": "Camera", "fieldOfView": 56.72, "near": 0.3, "far": 100, "clearColor": [0.1, 0.12, 0.16, 1]},
    {"type": "SpriteOutlineFx", "shader": "shaders/SpriteOutline.glsl", "_outlineColor": [1, 0.86, 0.45, 0.9],
     "_sampleDistance": 2.5},
    {"type": "SpriteOutlineFx", "shader": "shaders/OpaqueFrame.glsl"},
    {"type": "CameraController", "initPos": "@roomView", "gamePos": "@roomView",
     "puzzlePos": ["@projectorView", "@focusView"], "fadeAnimController": "@fade:AnimationController"},
])

PROJECTOR_STAGE = [40, 0, -4.5]  # the projector's place on its table
FOCUS_SCREEN = [80, 1.5, -1.5]

views = [
    obj("RoomView", "roomView", pos=[0, 0, -10]),
    obj("ProjectorView", "projectorView", pos=[40, 0.9, -10]),
    obj("FocusView", "focusView", pos=[80, 0.4, -10]),
]

layers = [("Layer0", "layer0", "stinger0"), ("Layer1", "layer1", "stinger1"), ("Layer2", "layer2", "stinger2")]
audio = obj("Audio", "audio", comps=[
    {"type": "AudioManager", "mController": "@music:MusicController",
     "layerMController": "@layeredMusic:LayeredMusicController", "wtAudioSource": "@wildtrack:AudioSource",
     "sfxSourceTemplate": "@sfxTemplate"}], children=[
    obj("Music", "music", comps=[{"type": "MusicController", "intro": "@musicIntro:AudioSource",
                                  "loop1": "@musicLoop1:AudioSource", "loop2": "@musicLoop2:AudioSource",
                                  "timeToStart": 4, "timeToLoop": 8, "playOnAwake": True}]),
    source("MusicIntro", "musicIntro", "sounds/level5_music_intro.wav"),
    source("MusicLoop1", "musicLoop1", "sounds/level5_music_room.wav"),
    source("MusicLoop2", "musicLoop2", "sounds/level5_music_room.wav"),
    obj("LayeredMusic", "layeredMusic", comps=[{
        "type": "LayeredMusicController", "timeForFirstLayer": 4, "intro": "@layersIntro:AudioSource",
        "firstLayer": "@layerBase:AudioSource",
        "layers": [{"layerBase": "@%s:AudioSource" % stem, "stinger": "@%s:AudioSource" % sting}
                   for _, stem, sting in layers],
        "finalStinger": "@finalStinger:AudioSource"}]),
    source("LayersIntro", "layersIntro", "sounds/level5_layers_intro.wav"),
    source("LayerBase", "layerBase", "sounds/level5_layer_base.wav", volume=0.5, loop=True),
] + [source(name, stem, "sounds/level5_%s.wav" % stem, volume=1.0, loop=True) for name, stem, _ in layers] + [
    source("Stinger%d" % i, "stinger%d" % i, "sounds/level5_stinger%d.wav" % i, volume=0.8) for i in range(3)] + [
    source("FinalStinger", "finalStinger", "sounds/level5_final_stinger.wav", volume=0.85),
    obj("Wildtrack", "wildtrack", comps=[{"type": "AudioSource", "clip": "sounds/wildtrack.wav", "volume": 0.5,
                                          "loop": True}]),
    obj("SfxTemplate", "sfxTemplate", active=False, comps=[{"type": "AudioSource", "volume": 0.9}]),
])

highlight_ids = [("projectorOpener", 2.5, 1.4), ("slideBox", 4.0, 1.2), ("grandma", 5.0, 1.2), ("lamp", 3.2, 1.2)]
game = obj("Game", "game", comps=[{
    "type": "GameManager", "startDialogue": "dialogues/level5_start.dialogue.json", "startTime": 1,
    "tutorialImage": "@tutorial", "endTime": 1.6, "nextSceneName": "Credits"}], children=[
    obj("Dialogues", "dialogues", comps=[
        {"type": "AudioSource", "volume": 0.7},
        {"type": "DialogueManager", "dialoguePanel": "@dialoguePanel", "dialogueText": "@dialogueText:TextElement",
         "dialogueImage": "@portrait:ImageElement", "charPerSec": 30,
         "clipList": ["sounds/voice_high.wav", "sounds/voice_high2.wav"]}]),
    obj("Highlights", "highlights", comps=[{
        "type": "HighlightManager", "highlightMat": "materials/sprite_glow.material.json",
        "normalMat": "materials/sprite_normal.material.json",
        "highlightIDs": [{"reference": "@%s:HighlightIdentifier" % hid, "secsToStartHighlight": start,
                          "secsToEndHighlight": end} for hid, start, end in highlight_ids]}]),
    obj("Puzzles", "puzzles", comps=[
        {"type": "PuzzleManager", "finalPuzzle": "@focusPuzzle:PuzzleSettings",
         "puzzles": ["@projectorPuzzle:PuzzleSettings", "@focusPuzzle:PuzzleSettings"], "keyObjectsToCollect": 1},
        {"type": "DialogueSwitcher"}]),
    audio,
])

# --- the room ---------------------------------------------------------------------------

room = [
    sprite("Room", "room", "art/level5/room.png", (0, 0), (19.2, 10.8), 0, material="materials/sprite_scenery.material.json"),
    sprite("Slide Projector", "projectorOpener", "art/level5/projector.png", (-1.9, -1.2), (2.7, 2.0), 3,
           interactable={"kind": "TriggerPuzzle", "tapSound": KNOCK, "puzzle": "@projectorPuzzle:PuzzleSettings"}),
    sprite("ProjectorDone", "projectorDone", "art/level5/projector.png", (-1.9, -1.2), (2.7, 2.0), 3,
           material="materials/sprite_scenery.material.json", active=False),
    sprite("Screen", "screenOpener", "art/level5/screen.png", (4.0, 1.9), (5.2, 3.92), 2,
           interactable={"kind": "TriggerFinalPuzzle", "tapSound": KNOCK}),
    sprite("ScreenPicture", "screenPicture", "art/level5/screen_picture.png", (4.0, 1.9), (5.2, 3.92), 2,
           material="materials/sprite_scenery.material.json", active=False),
    sprite("Slide Box", "slideBox", "art/level5/slidebox.png", (-7.4, -0.31), (1.7, 1.1), 3,
           interactable={"kind": "TriggerDialogue", "tapSound": TAP,
                         "dialogue": "dialogues/level5_slidebox.dialogue.json"}),
    sprite("Grandma", "grandma", "art/level5/grandma.png", (7.6, -2.2), (3.0, 3.4), 4,
           interactable={"kind": "TriggerDialogue", "tapSound": TAP,
                         "dialogue": "dialogues/level5_grandma.dialogue.json"}),
]
lamp = sprite("Standing Lamp", "lamp", "art/level5/lamp.png", (0.6, -0.5), (1.4, 4.2), 2,
              interactable={"kind": "TriggerEffect", "sfx": "sounds/level5_lamp.wav",
                            "gameobjectsToEnable": ["@lampOn"], "gameobjectsToDisable": ["@lampOff"]})
lamp["components"][0]["enabled"] = False  # the collider's sprite; the look comes from the children
lamp["children"] = [
    obj("LampOff", "lampOff", comps=[{"type": "SpriteRenderer", "sprite": "art/level5/lamp.png", "sortingOrder": 2}]),
    obj("LampOn", "lampOn", active=False,
        comps=[{"type": "SpriteRenderer", "sprite": "art/level5/lamp_on.png", "sortingOrder": 2}]),
]
room.append(lamp)


def backdrop(name, x, wall_z, floor_y):
    return obj(name, children=[
        mesh("Wall", "box", [x, 3, wall_z], [26, 14, 0.5], material=WALLPAPER, color=[0.7, 0.85, 0.9, 1]),
        mesh("Floor", "box", [x, floor_y, wall_z - 6], [26, 0.5, 14], material=FLOOR),
    ])


# --- the projector puzzle's stage -----------------------------------------------------------

PX, PY, PZ = PROJECTOR_STAGE
TABLE_TOP = PY - 0.7


def screw(name, oid, local, rot):
    """A screw: its object's forward axis points out of the hole (the way it comes out)."""
    return obj(name, oid, layer=SCREW_LAYER, pos=local, rot=rot, comps=[
        {"type": "BoxCollider", "size": [0.34, 0.34, 0.34]}], children=[
        mesh("Head", "cylinder", [0, 0, 0.04], [0.26, 0.03, 0.26], color=STEEL, rot=[90, 0, 0]),
        mesh("Slot", "box", [0, 0, 0.075], [0.2, 0.04, 0.02], color=DARK),
        mesh("Thread", "cylinder", [0, 0, -0.12], [0.1, 0.1, 0.1], color=STEEL, rot=[90, 0, 0]),
    ])


def slot(name, oid, local):
    # Trigger volumes on IgnoreRays: taps and the beam pass through them; a little deep along z
    # so that a part dragged at its table depth meets its slot.
    return obj(name, oid, layer="IgnoreRays", pos=local,
               comps=[{"type": "BoxCollider", "size": [0.7, 0.7, 1.2], "isTrigger": True}])


spots = {"light": [-0.45, 0.2, 0], "mirror": [-1.15, 0.22, 0], "lens": [1.95, 0.2, 0], "film": [0.7, 0.45, -0.86]}

projector_body = obj("Projector", "projector", pos=[PX, PY, PZ], rot=[-12, 0, 0], children=[
    mesh("Housing", "box", [0, -0.35, 0], [3.2, 0.7, 1.6], color=CREAM),
    mesh("Trim", "box", [0, -0.05, -0.81], [3.22, 0.08, 0.04], color=TEAL),
    mesh("InsideFloor", "box", [0, 0.02, 0], [3.0, 0.04, 1.4], color=DARK),
    mesh("BulbSocket", "cylinder", [-0.45, 0.08, 0], [0.26, 0.05, 0.26], color=DARK),
    mesh("MirrorMount", "box", [-1.15, 0.08, 0], [0.1, 0.1, 0.5], color=STEEL),
    mesh("LensBarrel", "cylinder", [1.75, 0.2, 0], [0.55, 0.2, 0.55], color=DARK, rot=[0, 0, 90]),
    mesh("FootL", "box", [-1.3, -0.75, -0.5], [0.3, 0.1, 0.3], color=DARK),
    mesh("FootR", "box", [1.3, -0.75, -0.5], [0.3, 0.1, 0.3], color=DARK),
    obj("Cover", "cover", pos=[0, 0.45, 0], children=[
        mesh("Lid", "box", [0, 0, 0], [3.2, 0.9, 1.6], color=TEAL),
        mesh("Vents", "box", [-0.6, 0.1, -0.81], [1.2, 0.35, 0.02], color=[0.12, 0.3, 0.32, 1]),
        mesh("Gate", "box", [0.7, 0.0, -0.81], [0.62, 0.62, 0.03], color=DARK),
        mesh("Badge", "box", [0.9, 0.2, 0.81], [0.8, 0.25, 0.02], color=BRASS),
    ]),
    obj("Wheel1", "wheel1", pos=[-0.8, 1.45, 0], children=[
        mesh("Reel", "cylinder", [0, 0, 0], [1.0, 0.05, 1.0], color=DARK, rot=[90, 0, 0]),
        mesh("Hub", "cylinder", [0, 0, -0.06], [0.25, 0.04, 0.25], color=STEEL, rot=[90, 0, 0]),
        mesh("Arm", "box", [0, -0.3, 0], [0.1, 0.5, 0.1], color=DARK),
    ]),
    obj("Wheel2", "wheel2", pos=[0.8, 1.45, 0], children=[
        mesh("Reel", "cylinder", [0, 0, 0], [1.0, 0.05, 1.0], color=DARK, rot=[90, 0, 0]),
        mesh("Hub", "cylinder", [0, 0, -0.06], [0.25, 0.04, 0.25], color=STEEL, rot=[90, 0, 0]),
        mesh("Arm", "box", [0, -0.3, 0], [0.1, 0.5, 0.1], color=DARK),
    ]),
    screw("ScrewFrontLeft", "screwA", [-1.3, 0.6, -0.81], [0, 180, 0]),
    screw("ScrewFrontRight", "screwB", [1.3, 0.6, -0.81], [0, 180, 0]),
    screw("ScrewBack", "screwC", [-0.9, 0.6, 0.81], [0, 0, 0]),
    obj("Insides", "insides"),
    slot("LightSlot", "lightSlot", spots["light"]),
    slot("MirrorSlot", "mirrorSlot", spots["mirror"]),
    slot("LensSlot", "lensSlot", spots["lens"]),
    slot("FilmSlot", "filmSlot", spots["film"]),
    obj("LightSpot", "lightSpot", pos=spots["light"]),
    obj("MirrorSpot", "mirrorSpot", pos=spots["mirror"], rot=[0, -40, 0]),
    obj("LensSpot", "lensSpot", pos=spots["lens"], rot=[0, 0, 90]),
    obj("FilmSpot", "filmSpot", pos=spots["film"]),
    # The light inside: shown when the mirror is in (bulb to lens), and out of the lens once the
    # mirror has been turned.
    mesh("InnerLight", "cylinder", [0.4, 0.22, 0], [0.18, 1.45, 0.18], material=BEAM, rot=[0, 0, 90],
         oid="innerLight", active=False),
    mesh("ProjectedBeam", "cylinder", [4.4, 0.2, 0], [0.42, 2.3, 0.42], material=BEAM, rot=[0, 0, 90],
         oid="projectedBeam", active=False),
])
projector_body["components"] = [{"type": "RadioMove", "radio": "@projector", "rotateSound": "sounds/level5_turn.wav"}]

screwdriver = obj("Screwdriver", "screwdriver", pos=[PX + 2.6, PY + 1.1, PZ - 1.2], rot=[-90, 0, 0], children=[
    obj("Tool", rot=[90, 0, 0], children=[
        mesh("Handle", "cylinder", [0, 0.55, 0], [0.3, 0.35, 0.3], color=RED),
        mesh("Shaft", "cylinder", [0, -0.15, 0], [0.07, 0.4, 0.07], color=STEEL),
        mesh("Tip", "box", [0, -0.58, 0], [0.12, 0.08, 0.03], color=STEEL),
    ]),
])


def part(name, oid, tag, pos, visuals, snap, collider=(0.5, 0.5, 0.5), rot=None):
    comps = [{"type": "BoxCollider", "size": list(collider)}, dict({"type": "SnapToPositionWithDragging",
                                                                     "screwManager": "@screwManager:ScrewManager",
                                                                     "parentObject": "@insides",
                                                                     "sonidoCoger": "sounds/level5_pickup.wav"}, **snap)]
    return obj(name, oid, tag=tag, pos=pos, rot=rot, comps=comps, children=visuals)


# Each part lies at the depth of its slot in the opened projector, the depth it is dragged at.
PART_Y = TABLE_TOP + 0.3
check = [{"target": "@beam:RaycastReflection", "operation": "CheckInsertionStatus"}]
parts = [
    part("LightObject", "light", "Light", [PX - 4.0, PART_Y, -4.67], [
        mesh("Glass", "sphere", [0, 0.08, 0], [0.36, 0.42, 0.36], material=GLOW, color=WARM),
        mesh("Base", "cylinder", [0, -0.16, 0], [0.2, 0.08, 0.2], color=BRASS),
    ], {"snapSlot": "@lightSlot:BoxCollider", "spot": "@lightSpot", "BorrarCollider": True,
        "soltarLuz": "sounds/level5_drop_bulb.wav", "onInserted": check}),
    part("Mirror", "mirror", "Mirror", [PX - 2.8, PART_Y, -4.77], rot=[0, 65, 0], visuals=[
        mesh("Glass", "box", [0, 0, 0], [0.06, 0.5, 0.5], color=[0.86, 0.92, 0.98, 1]),
        mesh("Frame", "box", [0.04, 0, 0], [0.04, 0.56, 0.56], color=BRASS),
    ], snap={"snapSlot": "@mirrorSlot:BoxCollider", "spot": "@mirrorSpot", "cilinderLight": "@innerLight",
        "soltarEspejo": "sounds/level5_drop_mirror.wav", "girarEspejo": "sounds/level5_mirror_turn.wav",
        "onInserted": check}, collider=(0.3, 0.6, 0.6)),
    part("Lens", "lens", "Lens", [PX + 3.2, PART_Y, -4.38], [
        mesh("Glass", "cylinder", [0, 0, 0], [0.44, 0.12, 0.44], color=GLASS, rot=[0, 0, 90]),
        mesh("Ring", "cylinder", [0, 0, 0], [0.5, 0.06, 0.5], color=DARK, rot=[0, 0, 90]),
    ], {"snapSlot": "@lensSlot:BoxCollider", "spot": "@lensSpot", "BorrarCollider": True,
        "soltarLente": "sounds/level5_drop_lens.wav"}),
    part("SM_Projector_Film_01", "film", "Film", [PX + 4.3, PART_Y + 0.05, -5.36], [
        mesh("Frame", "box", [0, 0, 0], [0.55, 0.55, 0.04], color=[0.97, 0.95, 0.9, 1]),
        mesh("Picture", "box", [0, 0, -0.025], [0.34, 0.3, 0.01], color=[0.35, 0.6, 0.85, 1]),
        mesh("Kite", "box", [0.08, 0.06, -0.035], [0.08, 0.08, 0.01], color=RED, rot=[0, 0, 45]),
    ], {"snapSlot": "@filmSlot:BoxCollider", "spot": "@filmSpot", "BorrarCollider": True,
        "projector": "@projectorPuzzle:Projector", "soltarDiapositiva": "sounds/level5_drop_slide.wav"}),
]

projector_stage = [
    backdrop("ProjectorStage", PX, PZ + 5, TABLE_TOP - 2.2),
    mesh("StageTable", "box", [PX, TABLE_TOP - 0.2, PZ], [11, 0.4, 3.2], material=WOOD),
    projector_body,
    screwdriver,
    *parts,
    obj("ScrewManager", "screwManager", comps=[{
        "type": "ScrewManager", "screws": ["@screwA", "@screwB", "@screwC"], "screwdriver": "@screwdriver",
        "cover": "@cover", "wheel1": "@wheel1", "wheel2": "@wheel2",
        "insertableObjects": ["@light", "@mirror", "@lens"], "projector": "@projector",
        "rotatorScript": "@projector:RadioMove", "moveDistance": 0.5, "moveDuration": 0.8,
        "coverMoveDistance": 0.6, "coverMoveDuration": 1.0, "mirrorRotator": "@mirrorRotator:MirrorRotator",
        "TapaCerrada": False, "ablemove": False,
        "tornilloSounds": ["sounds/level5_screw1.wav", "sounds/level5_screw2.wav"],
        "tapaOutSound": "sounds/level5_cover_off.wav", "tapaInSound": "sounds/level5_cover_on.wav",
        "screwLayerMask": [SCREW_LAYER]}]),
    obj("MirrorRotator", "mirrorRotator", comps=[{"type": "MirrorRotator", "mirror": "@mirror",
                                                  "cylinder": "@projectedBeam", "rotationAngle": 40}]),
    obj("Beam", "beam", comps=[
        {"type": "LineDrawing", "width": 0.09, "color": [1, 0.92, 0.6, 0.9], "material": BEAM},
        {"type": "RaycastReflection", "lightbulb": "@light", "mirror": "@mirror", "target": "@lens",
         "lineRenderer": "@beam:LineDrawing", "mirrorRotationStep": 0}]),
]

# --- the focus puzzle's stage ---------------------------------------------------------------

FX, FY, FZ = FOCUS_SCREEN


def focus_wheel(name, oid, pos, axis, blur_type, visual_rot, collider):
    return obj(name, oid, pos=pos, scale=[0.8, 0.8, 0.8], comps=[
        {"type": "BoxCollider", "size": collider},
        {"type": "AudioSource", "clip": "sounds/level5_wheel.wav", "loop": True, "mute": True, "playOnCreate": True,
         "volume": 0.8},
        {"type": blur_type, "axis": axis, "rotationSpeed": 120, "wheelSound": "@%s:AudioSource" % oid,
         "blurMaterial": PICTURE}], children=[
        mesh("Knurl", "cylinder", [0, 0, 0], [0.8, 0.14, 0.8], color=DARK, rot=visual_rot),
        mesh("Rim", "cylinder", [0, 0, 0], [0.9, 0.1, 0.9], color=STEEL, rot=visual_rot),
        mesh("Mark", "box", [0, 0.38, -0.02] if axis == "ZAxis" else [0, 0.38, 0.0], [0.08, 0.14, 0.16], color=BRASS),
    ])


# The picture's beam: from the lens to the screen, a static shaft of light.
lens_at = [FX, -1.15, -3.75]
screen_at = [FX, FY, FZ - 0.05]
d = [screen_at[i] - lens_at[i] for i in range(3)]
length = math.sqrt(sum(v * v for v in d))
tilt = math.degrees(math.atan2(d[2], d[1]))
mid = [(screen_at[i] + lens_at[i]) / 2 for i in range(3)]

focus_stage = [
    backdrop("FocusStage", FX, FZ + 0.6, -3.6),
    obj("ScreenFrame", children=[
        mesh("Sheet", "box", [FX, FY, FZ + 0.06], [6.9, 5.3, 0.1], color=[0.93, 0.92, 0.88, 1]),
        mesh("Roller", "box", [FX, FY + 2.85, FZ], [7.3, 0.4, 0.4], color=DARK),
        mesh("Bar", "box", [FX, FY - 2.75, FZ], [7.0, 0.16, 0.2], color=DARK),
    ]),
    mesh("ProjectedPicture", "quad", [FX, FY, FZ - 0.02], [6.4, 4.8, 1], material=PICTURE, oid="picture"),
    mesh("FocusBeam", "cylinder", mid, [0.45, length / 2, 0.45], material=BEAM, rot=[tilt, 0, 0], color=[1, 1, 1, 0.3],
         oid="focusBeam", active=False),
    mesh("FocusTable", "box", [FX, -2.3, -4.9], [7, 0.4, 2.4], material=WOOD),
    # Shown (and its wheels and turner started) once the projector works: a drag over empty
    # space in the room must not aim a projector that is not there yet.
    obj("FocusProjector", "focusProjector", pos=[FX, -1.45, -4.6], active=False, comps=[{"type": "RotateProjector"}],
        children=[
        mesh("Housing", "box", [0, 0, 0], [2.4, 1.0, 1.4], color=CREAM),
        mesh("Lid", "box", [0, 0.55, 0], [2.4, 0.16, 1.4], color=TEAL),
        mesh("LensBarrel", "cylinder", [0, 0.3, 0.85], [0.5, 0.2, 0.5], color=DARK, rot=[90, 0, 0]),
        focus_wheel("FocusWheel1", "focusWheel1", [-1.4, 0.05, -0.2], "XAxis", "WheelRotationWithBlur", [0, 0, 90],
                    [0.5, 1.0, 1.0]),
        focus_wheel("FocusWheel2", "focusWheel2", [0.75, 0.0, -0.75], "ZAxis", "WheelRotationWithBlur2", [90, 0, 0],
                    [1.0, 1.0, 0.5]),
    ]),
    obj("FocusCompletion", "focusCompletion", comps=[{
        "type": "BlurCompletionManager", "wheelRotation1": "@focusWheel1:WheelRotationWithBlur",
        "wheelRotation2": "@focusWheel2:WheelRotationWithBlur2", "blurPzl": "@focusPuzzle:BlurPuzzle"}]),
]

# --- the puzzles' settings and the level UI ---------------------------------------------------

settings = [
    obj("ProjectorPuzzle", "projectorPuzzle", comps=[
        {"type": "Projector", "enabled": False},
        {"type": "PuzzleSettings", "puzzleScript": "@projectorPuzzle:Projector", "cameraLocation": "@projectorView",
         "gameObjectsToEnable": ["@projectorDone", "@focusProjector", "@focusBeam"], "gameObjectsToDisable": ["@exitButton"],
         "higlightID": "@projectorOpener:HighlightIdentifier",
         "dialogueAtFinish": "dialogues/level5_projector_finish.dialogue.json", "enableAtStart": "@exitButton",
         "objectToObtain": "keys/level5_WorkingProjector.key.json",
         "dialogueAtStart": "dialogues/level5_projector_start.dialogue.json"}]),
    obj("FocusPuzzle", "focusPuzzle", comps=[
        {"type": "BlurPuzzle", "enabled": False},
        {"type": "PuzzleSettings", "puzzleScript": "@focusPuzzle:BlurPuzzle", "cameraLocation": "@focusView",
         "gameObjectsToEnable": ["@screenPicture"], "higlightID": "@screenOpener:HighlightIdentifier",
         "dialogueAtFinish": "dialogues/level5_focus_finish.dialogue.json", "isFinalPuzzle": True,
         "dialogueAtStart": "dialogues/level5_screen_locked.dialogue.json"}]),
]


def ui_rect(**fields):
    return dict({"type": "UIRect"}, **fields)


level_ui = obj("LevelUI", "levelUI", comps=[{"type": "Canvas", "referenceResolution": [1920, 1080]},
                                               {"type": "AudioSource", "clip": TAP}], children=[
    obj("HelpButton", "helpButton", comps=[
        ui_rect(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], position=[36, -36], size=[120, 120]),
        {"type": "ImageElement", "sprite": "art/ui/help.png"},
        {"type": "ButtonElement", "onTap": [PLAY_TAP, {"target": "@game:GameManager", "operation": "ShowTutorial"}]}]),
    obj("ExitButton", "exitButton", active=False, comps=[
        ui_rect(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], position=[-36, -36], size=[140, 140]),
        {"type": "ImageElement", "sprite": "art/ui/close.png"},
        {"type": "ButtonElement", "onTap": [PLAY_TAP, {"target": "@puzzles:PuzzleManager", "operation": "ExitPuzzle",
                                                       "argument": ""}]}]),
    obj("DialoguePanel", "dialoguePanel", active=False, comps=[
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], position=[0, 24], size=[-96, 270]),
        {"type": "ImageElement", "sprite": "art/ui/panel.png", "blocksTaps": True}], children=[
        obj("Portrait", "portrait", comps=[
            ui_rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], position=[34, 0], size=[230, 230]),
            {"type": "ImageElement", "sprite": "art/portraits/mira.png", "blocksTaps": False}]),
        obj("DialogueText", "dialogueText", comps=[
            ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0, 1], position=[310, -36], size=[-360, -72]),
            {"type": "TextElement", "text": "", "fontSize": 52, "color": [0.97, 0.93, 0.83, 1],
             "alignment": "UpperLeft"}]),
    ]),
    obj("Tutorial", "tutorial", active=False, comps=[
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], position=[0, 0], size=[0, 0]),
        {"type": "ImageElement", "sprite": "art/white.png", "color": [0.06, 0.04, 0.08, 0.82]}], children=[
        obj("TutorialHand", "tutorialHand", comps=[
            ui_rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 0.5], position=[-520, 40], size=[300, 300]),
            {"type": "ImageElement", "sprite": "art/ui/hand.png", "blocksTaps": False}]),
        obj("TutorialText", "tutorialText", comps=[
            ui_rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0, 0.5], position=[-300, 40], size=[1000, 420]),
            {"type": "TextElement", "fontSize": 52, "color": [0.97, 0.93, 0.83, 1], "alignment": "MiddleLeft",
             "text": "Tap a screw to take it out; swipe over empty space to turn the projector round. "
                     "Drag the parts into place, tap the mirror to turn it.\n\nOn the screen, drag the two "
                     "wheels to bring the picture into focus."}]),
        obj("TutorialClose", "tutorialClose", comps=[
            ui_rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], position=[0, 110], size=[150, 150]),
            {"type": "ImageElement", "sprite": "art/ui/close.png"},
            {"type": "ButtonElement",
             "onTap": [PLAY_TAP, {"target": "@game:GameManager", "operation": "ExitTutorial"}]}]),
    ]),
    obj("Fade", "fade", comps=[
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], position=[0, 0], size=[0, 0]),
        {"type": "ImageElement", "color": [0, 0, 0, 0], "blocksTaps": False},
        {"type": "AnimationController", "controller": "controllers/fade.controller.json"}]),
])

scene = {"objects": [camera, *views, game, *room, *projector_stage, *focus_stage, *settings, level_ui]}

HEADER = """// Level 5, the living room: Mira mends grandpa's slide projector and, with grandma, brings the
// seaside slide into focus on the screen. The room is sprites at z = 0 seen from (0, 0, -10);
// the projector puzzle is a 3D stage at x = 40, the focus puzzle (the final one) at x = 80.
// Written by tools/level5/make_level5_scene.py: change the layout there and run it again.
"""
root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
with open(os.path.join(root, "content/scenes/Level5.scene.json"), "w") as out:
    out.write(HEADER + json.dumps(scene, indent=1) + "\n")
print("wrote content/scenes/Level5.scene.json")
