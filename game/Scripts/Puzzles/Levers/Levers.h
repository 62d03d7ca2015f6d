// The levers panel: levers raised one at a time by taps, and a check button that lights red
// while exactly three are up. Every lever and the button carry a Levers component, its role
// read from its object's tag ("Lever" or "CheckButton"); all of them share one recorded
// sequence of raised lever numbers. Pressing the ready button checks the order: the right one
// ends the puzzle, any other drops every lever.
//
// While the puzzle is open the wildtrack plays the counters' recording; two seconds after the
// end the wildtrack pauses and the plain music starts. With development shortcuts on
// (`--dev-shortcuts`), releasing K while the panel is the open puzzle ends it as solved.
#pragma once

#include <array>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Sequence.h"
#include "engine/level/ClassWideField.h"
#include "engine/render/RendererComponent.h"
#include "game/Scripts/Puzzles/Puzzle.h"

class Levers : public Puzzle {
 public:
  using FieldBase = Puzzle;
  using Clip = engine::Asset<engine::AudioClip>;

  /// Numbers of the levers raised since the last reset, in the order they went up. Shared by
  /// every Levers component; started afresh whenever a scene is put in place.
  static inline engine::ClassWide<std::vector<int>> leverSequence{};
  /// The solution: the lever numbers in the order they must go up; its length is the number
  /// of levers that must be up for the button to be ready.
  static constexpr std::array<int, 3> correctSequence = {1, 3, 2};

  int leverID = -1;  ///< Recorded when the lever goes up; -1: not recorded (the button).
  engine::ClassWideField<&leverSequence> leverSequenceField;
  engine::ClassWideField<&correctSequence> correctSequenceField;
  bool isOn = false;
  engine::Ref<engine::AnimationController> animator;
  engine::Ref<engine::Renderer> buttonRenderer;
  engine::Ref<engine::AnimationController> buttonAnimator;
  Clip startSound;
  Clip wildtrackContadores;
  std::vector<Clip> SFXssubirPalanca;
  Clip SFXfallo;
  Clip SFXContador;
  Clip SFXContadorClick;
  Clip SFXcorrecto;

  static constexpr auto fields = engine::Fields(
      engine::Designer("leverID", &Levers::leverID), engine::Runtime("leverSequence", &Levers::leverSequenceField),
      engine::Runtime("correctSequence", &Levers::correctSequenceField), engine::Runtime("isOn", &Levers::isOn),
      engine::Runtime("animator", &Levers::animator), engine::Designer("buttonRenderer", &Levers::buttonRenderer),
      engine::Designer("buttonAnimator", &Levers::buttonAnimator), engine::Designer("startSound", &Levers::startSound),
      engine::Designer("wildtrackContadores", &Levers::wildtrackContadores),
      engine::Designer("SFXssubirPalanca", &Levers::SFXssubirPalanca), engine::Designer("SFXfallo", &Levers::SFXfallo),
      engine::Designer("SFXContador", &Levers::SFXContador),
      engine::Designer("SFXContadorClick", &Levers::SFXContadorClick),
      engine::Designer("SFXcorrecto", &Levers::SFXcorrecto));

  void CheckFields(engine::FieldChecker& checker) const;

  void OnFirstFrame() override;
  void OnFrame() override;

  /// The base InitPuzzle, the start sound, and the counters' wildtrack.
  void InitPuzzle() override;
  void CheckPuzzleCompleted() override;
  /// The base EndPuzzle, the camera's fade back to the room, the highlights, and two seconds
  /// later the switch from the wildtrack to the plain music. Runs once per opening of the
  /// panel, however many of its components ask for it.
  void EndPuzzle() override;

 private:
  void TurnOnLever();
  void UpdateLeverState();
  void AddLeverToSequence();
  void CheckSequence();
  void ResetAllLevers();
  bool AreAllLeversOn() const;
  int RaisedLeverCount() const;
  void UpdateButtonState();
  void PlayButtonAnimation();
  void ButtonPressedAnimation();
  bool PanelIsOpenPuzzle() const;
  void PlaySound(const Clip& clip);
  engine::Sequence StartMusic();

  /// The panel's end ran since it was last opened (or since the scene was put in place).
  static inline engine::ClassWide<bool> panelEnded{false};
  bool ownButtonMaterial = false;
  bool reportedNoButtonRenderer = false;  // the missing renderer is reported once, not every frame
};
